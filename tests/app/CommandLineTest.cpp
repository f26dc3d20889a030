#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"

namespace {

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    auto o = app::ParseCommandLine({"--headless", "--frames", "120", "--scene", "Battle", "--seed", "42",
                                    "--seconds", "2.5", "--screenshot", "x.png", "--at", "3", "--data-dir", "/tmp/d",
                                    "--language", "jp"},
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
    EXPECT_EQ(o->language, "jp");
}

TEST(CommandLine, StartsAtTheTitleUnlessTheBotPlays) {
    std::string error;
    EXPECT_EQ(app::ParseCommandLine({}, error)->scene, "TitleScreen");
    EXPECT_EQ(app::ParseCommandLine({"--headless", "--seconds", "3"}, error)->scene, "TitleScreen");
    EXPECT_EQ(app::ParseCommandLine({"--autoplay", "--seconds", "60"}, error)->scene, "Battle");
    EXPECT_TRUE(app::ParseCommandLine({}, error)->language.empty());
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
        {{"--language", "fr"}, "--language needs one of en, jp, ch, br, not \"fr\""},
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

    // A language given on the command line is kept for the next start, as a choice on the title screen is.
    const auto data = dir / "data";
    EXPECT_EQ(std::system((base + " --frames 1 --scene Tiny --language br --data-dir " + data.string()).c_str()), 0);
    std::ifstream prefs(data / "prefs.json");
    const nlohmann::json stored = nlohmann::json::parse(prefs, nullptr, false);
    EXPECT_EQ(stored.value("Language", -1), 3) << stored.dump();
    std::filesystem::remove_all(dir);
}
#endif

}  // namespace
