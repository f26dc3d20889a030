// The scenes as shipped: each loads into the real services (headless) and runs a few seconds of play without a
// single error or warning in the log.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameHost.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/testing/LogCapture.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/LogProblems.h"

namespace {

class SceneContent : public ::testing::TestWithParam<const char*> {};

TEST_P(SceneContent, LoadsAndRunsWithACleanLog) {
    rs::testing::TempDataDir dataDir;  // settings the scene writes stay out of the player's folder
    rs::testing::LogCapture log;
    app::GameHost host(app::HostSettings{.headless = true});
    ASSERT_TRUE(host.LoadContent()) << log.Text();
    ASSERT_TRUE(host.runtime().LoadSceneNow(GetParam())) << log.Text();
    for (int frame = 0; frame < 240; ++frame) host.runtime().Tick(1.0f / 60.0f);
    EXPECT_EQ(rs::testing::LogProblems(log), "");
    EXPECT_GT(host.runtime().entityCount(), 10u);
}

INSTANTIATE_TEST_SUITE_P(Shipped, SceneContent, ::testing::Values("Sandbox", "UIGallery", "Battle", "TitleScreen"));

}  // namespace
