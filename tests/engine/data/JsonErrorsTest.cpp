// The one reporter of JSON mistakes: every line names the file and the place in it, a whole-file problem reads
// "/", warnings are not counted as errors, and keys are escaped as JSON pointer steps.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/data/JsonErrors.h"
#include "engine/testing/LogCapture.h"

namespace rs {
namespace {

TEST(JsonErrorsTest, LinesNameTheSourceAndThePlace) {
    testing::LogCapture log;
    const JsonErrors errors("Atlas index \"art/atlas.json\"");
    errors.Error("", "not valid JSON");
    errors.Error("/sprites/3/w", "expected an integer of at least 1");
    errors.Expected("/size", "a number", nlohmann::json("wide"));
    errors.Expected("/size", "a number", nlohmann::json());
    errors.Warning("/extra", "unknown field \"extra\" (ignored)");

    EXPECT_TRUE(log.Contains(LogLevel::Error, "Atlas index \"art/atlas.json\": /: not valid JSON"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Atlas index \"art/atlas.json\": /sprites/3/w: expected an integer"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/size: expected a number, found \"wide\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/size: expected a number, found nothing"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "/extra: unknown field"));
    EXPECT_EQ(errors.errorCount(), 4u);
}

TEST(JsonErrorsTest, LongValuesAreCutShort) {
    testing::LogCapture log;
    const JsonErrors errors("f.json");
    errors.Expected("/list", "a string", nlohmann::json(std::string(200, 'x')));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "...")) << log.Text();
    EXPECT_FALSE(log.Contains(std::string(100, 'x')));
}

TEST(JsonErrorsTest, KeysBecomePointerSteps) {
    struct Case {
        const char* key;
        const char* step;
    };
    for (const Case& c : {Case{"bat", "bat"}, Case{"enemies/bat", "enemies~1bat"}, Case{"a~b", "a~0b"},
                          Case{"~/", "~0~1"}, Case{"", ""}}) {
        EXPECT_EQ(JsonErrors::PointerKey(c.key), c.step) << c.key;
    }
}

}  // namespace
}  // namespace rs
