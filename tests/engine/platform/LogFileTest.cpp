/*
 * Sends lines through Log to a size-limited file and reads it back, covering rotation, closing and
 * a failed open. Open attaches the file for later Log calls, and Close detaches it.
 */
#include "engine/platform/LogFile.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/TextFile.h"
#include "engine/testing/LogCapture.h"
#include "tests/support/TempDataDir.h"

namespace rs {
namespace {

TEST(LogFile, KeepsTheLinesAndRotatesBeforeTheLimit) {
    testing::TempDataDir dir;
    testing::LogCapture quiet;
    const auto path = dir.path() / "runesiege.log";
    ASSERT_TRUE(LogFile::Open(path, 100));
    Log::Info("安卓2.0sdk反射成功");
    Log::Warning("first warning");
    EXPECT_EQ(TextFile::Read(path).value_or(""), "[info] 安卓2.0sdk反射成功\n[warning] first warning\n");

    // Each line is 22 bytes and the file already holds 56, so at most two more fit in 100 bytes,
    // and at most four in each file after that. Ten lines thus rotate at least twice, which drops
    // the file holding the first warning.
    for (int i = 0; i < 10; ++i) Log::Error("line number " + std::to_string(i));
    LogFile::Close();
    Log::Info("after closing");

    const std::string current = TextFile::Read(path).value_or("");
    std::filesystem::path olderPath = path;
    // Appends to the name without a separator, giving runesiege.log.1.
    olderPath += ".1";
    const std::string older = TextFile::Read(olderPath).value_or("");
    EXPECT_LE(current.size(), 100u);
    EXPECT_LE(older.size(), 100u);
    EXPECT_NE(current.find("[error] line number 9\n"), std::string::npos) << current;
    EXPECT_EQ(current.find("after closing"), std::string::npos);
    EXPECT_FALSE(older.empty()) << "the earlier lines were set aside";
    EXPECT_EQ(older.find("first warning"), std::string::npos) << "only one older file is kept";
}

TEST(LogFile, AFileThatCannotBeOpenedIsAWarning) {
    testing::TempDataDir dir;
    testing::LogCapture log;
    EXPECT_FALSE(LogFile::Open(dir.path() / "no-such-folder" / "runesiege.log"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot be written"));
    Log::Info("still logging");
    EXPECT_TRUE(log.Contains("still logging"));
}

}  // namespace
}  // namespace rs
