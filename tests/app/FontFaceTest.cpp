// Each language's text is drawn in its own face of Noto Sans CJK: Chinese the Simplified Chinese way (强, 复,
// 画 and 过 are drawn differently by the Japanese face), Japanese the Japanese way; English and Portuguese keep
// the Japanese face, whose Latin letters they have always used.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <string>

#include "app/GameHost.h"
#include "game/localization/LocalizationSystem.h"
#include "tests/support/LogProblems.h"
#include "tests/support/RealGame.h"

namespace {

using Language = corvid::UI::LocalizationSystem::Language;

TEST(FontFace, EachLanguageDrawsInItsOwnFace) {
    rs::testing::RealGame game({.headless = true, .offscreenPicture = true});
    ASSERT_TRUE(game.Load("TitleScreen"));
    struct Case {
        Language language;
        const char* family;
    };
    const Case cases[] = {
        {Language::Chinese, "Noto Sans CJK SC"},
        {Language::Japanese, "Noto Sans CJK JP"},
        {Language::English, "Noto Sans CJK JP"},
        {Language::BrazilPortuguese, "Noto Sans CJK JP"},
    };
    for (const Case& c : cases) {
        corvid::UI::LocalizationSystem::language = c.language;
        game.Play(1.0f / 60.0f);  // a frame drawn
        TTF_Font* font = game.host.ui().fonts().Get(24);
        ASSERT_NE(font, nullptr);
        EXPECT_STREQ(TTF_FontFaceFamilyName(font), c.family) << corvid::UI::LocalizationSystem::Code(c.language);
    }
    EXPECT_EQ(rs::testing::LogProblems(game.log), "");
}

}  // namespace
