// Log: three levels, every line to the listening sinks; the test harness captures it.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/testing/LogCapture.h"

namespace rs {
namespace {

// Writes lines through Log while a LogCapture is alive and reads them back from the capture, which
// must be made before the lines it is to hold.
TEST(LogTest, LevelsAreCapturedWithTheirExactText) {
    testing::LogCapture log;
    Log::Info("one");
    Log::Warning("two words");
    Log::Error("three");
    Log::Error("three");
    ASSERT_EQ(log.lines().size(), 4u);
    EXPECT_EQ(log.lines()[1].level, LogLevel::Warning);
    EXPECT_EQ(log.lines()[1].text, "two words");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "two"));
    // Level and text must both match: "two" was written, but as a warning.
    EXPECT_FALSE(log.Contains(LogLevel::Error, "two"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_EQ(log.CountOf("three"), 2u);
    EXPECT_EQ(log.CountOf("thre"), 0u) << "CountOf wants the whole line";
    EXPECT_EQ(log.Text(), "[info] one\n[warning] two words\n[error] three\n[error] three\n");
    log.Clear();
    EXPECT_TRUE(log.lines().empty());
}

TEST(LogTest, CaptureEndsWithItsScope) {
    testing::LogCapture outer;
    {
        testing::LogCapture inner;
        Log::Info("both");
        EXPECT_EQ(inner.lines().size(), 1u);
    }
    Log::Info("outer only");
    // The outer capture holds "both" and "outer only". A nested capture takes nothing away from
    // the one around it.
    EXPECT_EQ(outer.lines().size(), 2u);
}

}  // namespace
}  // namespace rs
