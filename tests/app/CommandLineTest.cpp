/*
 * Tests the command line at two levels. The first tests hand argument lists straight to the parser
 * and compare the returned options or, for a refused list, the error text. The others compile only
 * when RUNESIEGE_BINARY is defined: they start that program through the shell on a tiny scene
 * written to a scratch folder, then judge it by exit status, stored preferences and printed lines.
 * For the printed lines, RunProgram captures the output and LinesWith counts the matches.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "tests/support/ScratchFolder.h"

namespace {

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    auto o =
        app::ParseCommandLine({"--headless", "--frames", "120", "--scene", "Battle", "--seed", "42", "--seconds", "3.5",
                               "--screenshot", "x.png", "--at", "3", "--data-dir", "/tmp/d", "--language", "jp"},
                              error);
    // Stops the test on a refused list, since the checks below dereference the result.
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 120);
    EXPECT_EQ(o->scene, "Battle");
    EXPECT_EQ(o->seed, 42u);
    EXPECT_DOUBLE_EQ(*o->seconds, 3.5);
    EXPECT_EQ(o->screenshot, "x.png");
    EXPECT_DOUBLE_EQ(o->screenshotAt, 3);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->language, "jp");
}

TEST(CommandLine, StartsAtTheTitleUnlessTheBotPlays) {
    std::string error;
    EXPECT_EQ(app::ParseCommandLine({}, error)->scene, "TitleScreen");
    // Running headless for a set time leaves the start scene alone; of the lists tried here, just
    // the one with --autoplay moves it to Battle.
    EXPECT_EQ(app::ParseCommandLine({"--headless", "--seconds", "3"}, error)->scene, "TitleScreen");
    EXPECT_EQ(app::ParseCommandLine({"--autoplay", "--seconds", "60"}, error)->scene, "Battle");
    EXPECT_TRUE(app::ParseCommandLine({}, error)->language.empty());
}

TEST(CommandLine, RefusesBadOptionsWithAMessage) {
    // Messages are compared whole, so a change of wording in the parser has to be repeated here.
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
        {{"--seconds", "nan"}, "--seconds needs a number of seconds (0 or more), not \"nan\""},
        {{"--seconds", "-inf"}, "--seconds needs a number of seconds (0 or more), not \"-inf\""},
        {{"--seconds", "-0.5"}, "--seconds needs a number of seconds (0 or more), not \"-0.5\""},
        {{"--at", "inf"}, "--at needs a number of seconds (0 or more), not \"inf\""},
        {{"--at", "NaN"}, "--at needs a number of seconds (0 or more), not \"NaN\""},
        {{"--at", "-2"}, "--at needs a number of seconds (0 or more), not \"-2\""},
        {{"--at", "1e999"}, "--at needs a number of seconds (0 or more), not \"1e999\""},
        {{"--seed", "-1"}, "--seed needs a whole number, not \"-1\""},
        {{"--screenshot", "x.png", "--seconds", "5", "--at", "10"},
         "--at 10 is after the end of the run (--seconds 5): the screenshot would never be taken"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by the case before cannot pass for this one's.
        std::string error;
        EXPECT_FALSE(app::ParseCommandLine(c.args, error));
        EXPECT_EQ(error, c.message);
    }
}

#ifdef RUNESIEGE_BINARY
// The real program: runs a scene headless for a number of frames and exits 0; a missing scene exits 1.
TEST(Program, RunsASceneHeadlessAndExits) {
    const rs::testing::ScratchFolder scratch("program");
    const std::filesystem::path& dir = scratch.path();
    std::filesystem::create_directories(dir / "scenes");
    // The temporary stream closes at the end of the statement, so the scene is fully on disk
    // before the program starts.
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
    // 3 is the place of br, counted from 0, in en, jp, ch, br; -1 shows up if the key is absent.
    EXPECT_EQ(stored.value("Language", -1), 3) << stored.dump();
}

// status holds what pclose returns, a wait status rather than the bare exit code, so compare it
// just with 0. It stays -1 if the command could not be started.
struct Outcome {
    int status;
    std::string output;  // stdout and stderr together
};
Outcome RunProgram(const std::string& command) {
    Outcome outcome{-1, {}};
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return outcome;
    // A line longer than 511 characters arrives in pieces, which the appending joins again.
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) outcome.output += buffer;
    // Called after reading to the end of the output, because it waits for the command to finish
    // and yields its status.
    outcome.status = ::pclose(pipe);
    return outcome;
}

// Counts lines, not occurrences: "a b\nb b" searched for "b" gives 2. Empty text gives 0.
std::size_t LinesWith(const std::string& text, const std::string& part) {
    std::size_t count = 0, start = 0;
    while (start < text.size()) {
        // A last line without a newline makes find return npos; the cap at the text's size still
        // lets that line be counted, and start then passes the end and stops the loop.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (text.substr(start, end - start).find(part) != std::string::npos) ++count;
        start = end + 1;
    }
    return count;
}

// What the program says when it cannot do what it was asked: one line of its own, and the exit status says
// whether the run did its job.
TEST(Program, SaysInOneLineWhatWentWrong) {
    const rs::testing::ScratchFolder scratch("program-messages");
    const std::filesystem::path& dir = scratch.path();
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes/Tiny.json") << R"({"entities": [{"name": "Nothing"}]})";
    // Leaves out --headless and the data folder, because one case needs a window and another names
    // a folder of its own.
    const std::string game = std::string(RUNESIEGE_BINARY) + " --assets " + dir.string() + " --scene Tiny";
    const std::string data = " --data-dir " + (dir / "data").string();
    // In the late screenshot case, 30 frames make 0.50 s, a sixtieth of a second each, so --at 2
    // is never reached.
    struct Case {
        std::string command;
        bool succeeds;
        const char* line;  // the one line that must say it
    } cases[] = {
        {game + data + " --headless --frames 1 --screenshot " + (dir / "missing/shot.png").string(), false,
         "cannot be written (No such file or directory)"},
        {game + data + " --headless --frames 30 --screenshot " + (dir / "late.png").string() + " --at 2", false,
         "was not taken: the run ended after 0.50 s, before --at 2"},
        // The run goes on without its settings being kept, and says so once, however often it writes them.
        {game + " --headless --frames 30 --language jp --data-dir /proc/runesiege-no-folder", true,
         "Data folder: /proc/runesiege-no-folder cannot be written"},
        {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + game + data + " --frames 1", false,
         "there is no display for the game's window"},
    };
    for (const Case& c : cases) {
        const Outcome run = RunProgram(c.command);
        EXPECT_EQ(run.status == 0, c.succeeds) << c.command << "\n" << run.output;
        EXPECT_EQ(LinesWith(run.output, c.line), 1u) << c.command << "\n" << run.output;
        // The one case that succeeds is also the one with the unwritable folder, so succeeds
        // doubles as the expected count. A new succeeding case with a writable folder would need
        // its own expectation.
        EXPECT_EQ(LinesWith(run.output, "Data folder"), c.succeeds ? 1u : 0u) << c.command << "\n" << run.output;
    }
}
#endif

}  // namespace
