// The scenes as shipped: each loads into the real services (headless) and runs a few seconds of play without a
// single error or warning in the log.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/LogProblems.h"
#include "tests/support/RealGame.h"

namespace {

class SceneContent : public ::testing::TestWithParam<const char*> {};

TEST_P(SceneContent, LoadsAndRunsWithACleanLog) {
    rs::testing::RealGame game;
    ASSERT_TRUE(game.Load(GetParam()));
    game.Play(4);
    EXPECT_EQ(rs::testing::LogProblems(game.log), "");
    EXPECT_GT(game.host.runtime().entityCount(), 10u);
}

INSTANTIATE_TEST_SUITE_P(Shipped, SceneContent, ::testing::Values("Sandbox", "UIGallery", "Battle", "TitleScreen"));

}  // namespace
