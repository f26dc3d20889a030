// The run journal with the real game program: a battle killed in its middle goes on from the title at the
// moment its journal ends; a recorded battle replays to the state it recorded; a damaged journal is refused, by
// the replay and by the title, which keeps it aside and offers no Continue; a cut one loses only its last
// record.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/JournalFormat.h"
#include "engine/platform/JournalFile.h"
#include "tests/support/ReadAll.h"
#include "tests/support/TempDataDir.h"

#ifdef RUNESIEGE_BINARY
namespace {

using rs::testing::ReadAll;

/// The last state hash of a journal: its frame, hash and battle time.
struct LastHash {
    std::uint64_t frame = 0;
    std::uint64_t hash = 0;
    double seconds = 0;
};
LastHash LastHashOf(const std::filesystem::path& file) {
    LastHash last;
    std::string error;
    const auto contents = rs::JournalFile::Read(file, &error);
    EXPECT_TRUE(contents) << error;
    if (!contents) return last;
    for (const rs::JournalRecord& r : contents->records) {
        if (r.type != static_cast<std::uint8_t>(app::JournalKind::Hash)) continue;
        rs::JournalReader reader(r.payload);
        last.frame = reader.Varint();
        last.hash = reader.U64();
        last.seconds = std::bit_cast<double>(reader.U64());
    }
    return last;
}

std::string Hex(std::uint64_t v) {
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

/// Runs the game with `arguments`; its exit code.
int Game(const std::string& arguments, const std::filesystem::path& log) {
    const std::string command = std::string(RUNESIEGE_BINARY) + " " + arguments + " > " + log.string() + " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class RunJournalTest : public ::testing::Test {
protected:
    rs::testing::TempDataDir dir;
    std::filesystem::path journal = dir.path() / "run.journal";
    std::filesystem::path log = dir.path() / "game.log";
    std::string data = " --data-dir " + dir.path().string();

    /// Plays `seconds` of a seeded bot's battle, cut before its end: its journal stays.
    void RecordBattle(int seconds) {
        ASSERT_EQ(Game("--autoplay --seconds " + std::to_string(seconds) + " --seed 7" + data, log), 0) << ReadAll(log);
        ASSERT_TRUE(std::filesystem::exists(journal)) << "a battle not finished keeps its journal";
    }
    nlohmann::json Replay(const std::filesystem::path& file, int expectedExit) {
        const auto report = dir.path() / "replay.json";
        std::filesystem::remove(report);
        EXPECT_EQ(Game("--replay " + file.string() + " --report " + report.string(), log), expectedExit)
            << ReadAll(log);
        return std::filesystem::exists(report) ? nlohmann::json::parse(ReadAll(report)) : nlohmann::json{};
    }
};

TEST_F(RunJournalTest, ABattleKilledInItsMiddleGoesOnFromTheTitleAtTheMomentItsJournalEnds) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::string out = (dir.path() / "killed.log").string();
        std::freopen(out.c_str(), "w", stdout);
        std::freopen(out.c_str(), "a", stderr);
        ::execl(RUNESIEGE_BINARY, RUNESIEGE_BINARY, "--autoplay", "--seconds", "100000", "--seed", "1", "--data-dir",
                dir.path().c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Killed once the journal holds a few flushes of battle (the bot plays far faster than real time).
    std::uint64_t recorded = 0;
    for (int i = 0; i < 600 && recorded < 3000; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (std::filesystem::exists(journal)) recorded = LastHashOf(journal).frame;
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the battle was still running when it was killed";
    const LastHash last = LastHashOf(journal);
    ASSERT_GT(last.frame, 0u);

    const auto report = dir.path() / "continued.json";
    ASSERT_EQ(Game("--headless --continue --frames 240 --report " + report.string() + data, log), 0) << ReadAll(log);
    ASSERT_TRUE(std::filesystem::exists(report)) << "Continue was offered and taken: " << ReadAll(log);
    const nlohmann::json continued = nlohmann::json::parse(ReadAll(report));
    EXPECT_TRUE(continued["ok"].get<bool>()) << continued.dump();
    EXPECT_EQ(continued["frames"].get<std::uint64_t>(), last.frame);
    EXPECT_EQ(continued["hash"].get<std::string>(), Hex(last.hash));
    EXPECT_EQ(continued["battleSeconds"].get<double>(), last.seconds);

    // The battle went on live and on record: the whole journal, replayed, ends where the continued game ended.
    const LastHash after = LastHashOf(journal);
    EXPECT_GT(after.frame, last.frame);
    const nlohmann::json replayed = Replay(journal, 0);
    EXPECT_EQ(replayed["frames"].get<std::uint64_t>(), after.frame);
    EXPECT_EQ(replayed["hash"].get<std::string>(), Hex(after.hash));
}

TEST_F(RunJournalTest, ARecordedBattleReplaysToTheStateItRecorded) {
    RecordBattle(12);
    const LastHash last = LastHashOf(journal);
    const nlohmann::json replayed = Replay(journal, 0);
    EXPECT_TRUE(replayed["ok"].get<bool>()) << replayed.dump();
    EXPECT_EQ(replayed["frames"].get<std::uint64_t>(), last.frame);
    EXPECT_EQ(replayed["hash"].get<std::string>(), Hex(last.hash));
    EXPECT_GT(replayed["hashesChecked"].get<int>(), 2);
}

TEST_F(RunJournalTest, AGameThatPlaysDifferentlyFailsTheReplayNamingTheFrame) {
    RecordBattle(12);
    // The same battle in a game whose pistol shoots faster bullets.
    const std::filesystem::path assets = dir.path() / "assets";
    std::filesystem::copy(std::filesystem::path(RUNESIEGE_SOURCE_DIR) / "assets", assets,
                          std::filesystem::copy_options::recursive);
    nlohmann::ordered_json gun = nlohmann::ordered_json::parse(ReadAll(assets / "data/guns/pistol.json"));
    gun["projectileSpeed"] = 17;
    std::ofstream(assets / "data/guns/pistol.json", std::ios::trunc) << gun.dump(2);
    const auto report = dir.path() / "replay.json";
    EXPECT_EQ(
        Game("--replay " + journal.string() + " --assets " + assets.string() + " --report " + report.string(), log), 1)
        << ReadAll(log);
    const nlohmann::json replayed = nlohmann::json::parse(ReadAll(report));
    EXPECT_FALSE(replayed["ok"].get<bool>());
    EXPECT_NE(replayed["error"].get<std::string>().find("the state differs at frame"), std::string::npos)
        << replayed.dump();
    EXPECT_LT(replayed["frames"].get<std::uint64_t>(), LastHashOf(journal).frame);
}

TEST_F(RunJournalTest, ADamagedJournalIsRefusedByTheReplayAndKeptAsideByTheTitleWithoutContinue) {
    RecordBattle(6);
    std::string bytes = ReadAll(journal);
    const std::string whole = bytes;
    const auto contents = rs::JournalFile::Read(journal);
    ASSERT_TRUE(contents && contents->records.size() > 4);
    bytes[contents->records[contents->records.size() / 2].end - 1] ^= 0x40;  // a check sum in the middle
    std::ofstream(journal, std::ios::binary | std::ios::trunc) << bytes;
    const nlohmann::json refused = Replay(journal, 2);
    EXPECT_FALSE(refused["ok"].get<bool>());
    EXPECT_NE(refused["error"].get<std::string>().find("damaged"), std::string::npos) << refused.dump();

    const auto report = dir.path() / "continued.json";
    ASSERT_EQ(Game("--headless --continue --frames 240 --report " + report.string() + data, log), 0) << ReadAll(log);
    EXPECT_FALSE(std::filesystem::exists(report)) << "no Continue was offered";
    EXPECT_NE(ReadAll(log).find("the last battle cannot be continued"), std::string::npos) << ReadAll(log);
    EXPECT_FALSE(std::filesystem::exists(journal));
    bool keptAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        if (entry.path().filename().string().starts_with("run.journal.corrupt-"))
            keptAside = ReadAll(entry.path()) == bytes;
    }
    EXPECT_TRUE(keptAside) << "the damaged journal is kept, byte for byte, under a new name";

    // Cut in its last record instead, it plays what it holds whole.
    std::ofstream(journal, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() - 3);
    const nlohmann::json cut = Replay(journal, 0);
    EXPECT_TRUE(cut["ok"].get<bool>()) << cut.dump();
    EXPECT_TRUE(cut["tornTail"].get<bool>());
}

}  // namespace
#endif
