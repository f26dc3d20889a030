/*
 * Checks that a bare Runtime can create a named entity and run one frame.
 */
#include <gtest/gtest.h>
#include "engine/core/Runtime.h"
TEST(Smoke, Builds) { rs::Runtime rt; auto* e = rt.CreateEntity("a"); EXPECT_EQ(e->name(), "a"); rt.Tick(0.02f); }
