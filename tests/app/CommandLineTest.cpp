#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/CommandLine.h"

namespace {

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    auto o = app::ParseCommandLine({"--headless", "--frames", "120", "--scene", "Battle", "--seed", "42",
                                    "--seconds", "2.5", "--screenshot", "x.png", "--at", "3", "--data-dir", "/tmp/d"},
                                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 120);
    EXPECT_EQ(o->scene, "Battle");
    EXPECT_EQ(o->seed, 42u);
    EXPECT_DOUBLE_EQ(*o->seconds, 2.5);
    EXPECT_EQ(o->screenshot, "x.png");
    EXPECT_DOUBLE_EQ(o->screenshotAt, 3);
    EXPECT_EQ(o->dataDir, "/tmp/d");
}

TEST(CommandLine, RefusesBadOptionsWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames needs a whole number of frames, not \"ten\""},
        {{"--frames", "-3"}, "--frames needs a whole number of frames, not \"-3\""},
        {{"--seed", "1.5"}, "--seed needs a whole number, not \"1.5\""},
        {{"--fly"}, "unknown option \"--fly\" (see --help)"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(app::ParseCommandLine(c.args, error));
        EXPECT_EQ(error, c.message);
    }
}

#ifdef RUNESIEGE_BINARY
// The real program: runs a scene headless for a number of frames and exits 0; a missing scene exits 1.
TEST(Program, RunsASceneHeadlessAndExits) {
    const auto dir = std::filesystem::temp_directory_path() / "runesiege-program-test";
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes/Tiny.json") << R"({"entities": [{"name": "Nothing"}]})";
    const std::string base = std::string(RUNESIEGE_BINARY) + " --assets " + dir.string() + " --headless";
    EXPECT_EQ(std::system((base + " --frames 30 --scene Tiny").c_str()), 0);
    EXPECT_NE(std::system((base + " --frames 1 --scene Missing 2>/dev/null").c_str()), 0);
    EXPECT_EQ(std::system((std::string(RUNESIEGE_BINARY) + " --help > /dev/null").c_str()), 0);
    std::filesystem::remove_all(dir);
}
#endif

}  // namespace
