// The gun menu's figures as the loadout screen prints them: whole numbers with at least two digits, and rates and
// seconds with exactly one decimal place.
#include <gtest/gtest.h>

#include "game/ui/GunDescription.h"

namespace corvid::UI {
namespace {

TEST(GunDescription, FiguresAreWrittenInTheMenusFormats) {
    struct Case {
        float value;
        const char* twoDigits;
        const char* oneDecimal;
    };
    for (const Case& c : {Case{7, "07", "7.0"}, Case{140, "140", "140.0"}, Case{0, "00", "0.0"},
                          Case{1 / 0.4f, "03", "2.5"}, Case{9.6f, "10", "9.6"}, Case{10, "10", "10.0"}}) {
        EXPECT_EQ(GunDescription::TwoDigits(c.value), c.twoDigits) << c.value;
        EXPECT_EQ(GunDescription::OneDecimal(c.value), c.oneDecimal) << c.value;
    }
}

}  // namespace
}  // namespace corvid::UI
