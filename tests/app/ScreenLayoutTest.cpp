// What the player sees of the real Battle scene's layout, in every language: the end screen's quit button whole
// and clickable above the powerups-taken panel, the level-up ribbon clear of the timer, and the HUD's level label
// beside the experience bar, following each level gained. Run at the desktop's size and at a small, wide phone's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameHost.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/GameController.h"
#include "game/battle/PlayerDeadState.h"
#include "game/battle/PowerupMenuState.h"
#include "game/battle/TransitionToTitleState.h"
#include "game/core/NotificationExtensions.h"
#include "game/localization/LanguageSetter.h"
#include "game/localization/LocalizationSystem.h"
#include "game/player/PlayerXP.h"
#include "game/shared/Health.h"
#include "game/ui/PowerupMenu.h"
#include "tests/support/LogProblems.h"
#include "tests/support/RealGame.h"

namespace {

using Language = corvid::UI::LocalizationSystem::Language;
constexpr Language kLanguages[] = {Language::English, Language::Japanese, Language::Chinese,
                                   Language::BrazilPortuguese};

struct ScreenSize {
    int width, height;
};

bool Overlap(const rs::UiRect& a, const rs::UiRect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

std::string PathOf(const rs::Entity& e) { return e.parent() ? PathOf(*e.parent()) + "/" + e.name() : e.name(); }

bool IsUnder(const rs::Entity& e, const rs::Entity& ancestor) {
    for (const rs::Entity* p = &e; p; p = p->parent()) {
        if (p == &ancestor) return true;
    }
    return false;
}

class ScreenLayout : public ::testing::TestWithParam<ScreenSize> {
protected:
    ScreenLayout() : game({.headless = true, .width = GetParam().width, .height = GetParam().height}) {}

    rs::Entity& Find(const char* path) {
        rs::Entity* e = game.scene().Find(path);
        EXPECT_NE(e, nullptr) << path;
        return e ? *e : *game.scene().GetRootEntities().front();
    }
    rs::UiRect RectOf(const char* path) { return Find(path).GetComponent<rs::RectTransform>()->screenRect(); }
    /// Switches the language as the title's buttons do; the labels take it on the next frame.
    void Speak(Language language) {
        corvid::UI::LocalizationSystem::language = language;
        PostNotification(game.FindInScene<corvid::GameController>(), corvid::UI::LanguageSetter::ChangedEvent);
        game.Play(1.0f / 60.0f);
    }
    /// Whether the label's text, laid out at its canvas's scale, fits its rectangle's width.
    static bool Fits(rs::Text& label) {
        const rs::Canvas* canvas = label.entity().GetComponentInParent<rs::Canvas>();
        if (!canvas || !label.UpdateLayout(canvas->scaleFactor())) return false;
        for (const rs::TextLine& line : label.layout().lines) {
            if (static_cast<float>(line.width) > label.screenRect().width + 0.5f) return false;
        }
        return true;
    }
    /// Everything visible drawn after `target` (over it) that covers part of it, outside its own entity tree.
    static std::vector<std::string> DrawnOver(rs::Graphic& target, const rs::Entity& own) {
        std::vector<rs::DrawnGraphic> drawn;
        rs::UiSystem::Current()->CollectDrawn(drawn);
        std::vector<std::string> over;
        bool after = false;
        for (const rs::DrawnGraphic& d : drawn) {
            if (d.graphic == &target) {
                after = true;
                continue;
            }
            if (!after || IsUnder(d.graphic->entity(), own)) continue;
            if (d.graphic->FinalColor(d.groupAlpha).a < 0.01f) continue;
            if (auto* text = dynamic_cast<rs::Text*>(d.graphic); text && text->text.empty()) continue;
            if (Overlap(d.rect, target.screenRect())) over.push_back(PathOf(d.graphic->entity()));
        }
        if (!after) over.push_back("(the button itself is not drawn)");
        return over;
    }

    rs::testing::RealGame game;
};

TEST_P(ScreenLayout, EndScreenQuitButtonIsWholeAndTakesAClickInEveryLanguage) {
    ASSERT_TRUE(game.Load("Battle"));
    game.Play(2.0f);
    auto* controller = game.FindInScene<corvid::GameController>();
    ASSERT_NE(controller, nullptr);
    controller->playerHealth->AutoKill();
    game.Play(6.5f);  // the ending, then the score rows and the button
    ASSERT_EQ(controller->CurrentState(), controller->GetState<corvid::PlayerDeadState>());

    rs::Entity& button = Find("Screens/EndScreen/Quit/Button");
    auto* image = button.GetComponent<rs::Graphic>();
    ASSERT_NE(image, nullptr);
    const rs::UiRect r = image->screenRect();
    const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.xMax() <= w && r.yMax() <= h) << "on screen";
    for (Language language : kLanguages) {
        SCOPED_TRACE(std::string(corvid::UI::LocalizationSystem::Code(language)));
        Speak(language);
        EXPECT_EQ(DrawnOver(*image, button), std::vector<std::string>{});
        auto* label = Find("Screens/EndScreen/Quit/Button/Label").GetComponent<rs::Text>();
        EXPECT_FALSE(label->text.empty());
        EXPECT_TRUE(Fits(*label)) << label->text;
        EXPECT_EQ(rs::UiSystem::Current()->Raycast(r.center()).entity, &button);
    }

    rs::EventSystem* events = rs::EventSystem::current();
    ASSERT_NE(events, nullptr);
    events->PointerDown(0, r.center());
    events->PointerUp(0, r.center());
    game.Play(1.0f / 60.0f);
    EXPECT_EQ(controller->CurrentState(), controller->GetState<corvid::TransitionToTitleState>());
    EXPECT_EQ(rs::testing::LogProblems(game.log), "");
}

TEST_P(ScreenLayout, LevelUpRibbonClearsTheTimerAndTheHudLevelFollowsEachLevel) {
    ASSERT_TRUE(game.Load("Battle"));
    game.Play(2.0f);
    auto* controller = game.FindInScene<corvid::GameController>();
    ASSERT_NE(controller, nullptr);
    auto* value = Find("HUD/Hud/Level/Value").GetComponent<rs::Text>();
    EXPECT_EQ(value->text, "1");

    controller->playerXP->GainXP(corvid::Player::PlayerXP::XPToReach(2) + 1);
    EXPECT_EQ(value->text, "2");
    ASSERT_EQ(controller->CurrentState(), controller->GetState<corvid::PowerupMenuState>());
    game.Play(1.4f);  // the ribbon unfurls, the menu shows

    // The ribbon is a sprite in front of the camera; the timer a label of the HUD.
    auto* ribbon = Find("Player/CameraRig/Main Camera/LevelUpBanner").GetComponent<rs::SpriteRenderer>();
    const rs::Camera* camera = rs::Camera::main();
    ASSERT_TRUE(ribbon && camera);
    const rs::WorldRect world = ribbon->bounds();
    ASSERT_GT(world.max.x - world.min.x, 1) << "unfurled";
    const rs::Vec2 topLeft = camera->WorldToScreen({world.min.x, world.max.y});
    const rs::Vec2 bottomRight = camera->WorldToScreen({world.max.x, world.min.y});
    const rs::UiRect onScreen{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    EXPECT_FALSE(Overlap(onScreen, RectOf("HUD/Hud/Timer")));
    EXPECT_GE(onScreen.y, 0);

    // The caption and the number sit in their own boxes beside the bar, clear of the bar and the hearts.
    const rs::UiRect level = RectOf("HUD/Hud/Level");
    EXPECT_FALSE(Overlap(level, RectOf("HUD/Hud/XPBar")));
    EXPECT_FALSE(Overlap(level, RectOf("HUD/Hud/Hearts")));
    EXPECT_FALSE(Overlap(RectOf("HUD/Hud/Level/Caption"), RectOf("HUD/Hud/Level/Value")));
    auto* caption = Find("HUD/Hud/Level/Caption").GetComponent<rs::Text>();
    for (Language language : kLanguages) {
        SCOPED_TRACE(std::string(corvid::UI::LocalizationSystem::Code(language)));
        Speak(language);
        EXPECT_FALSE(caption->text.empty());
        EXPECT_TRUE(Fits(*caption)) << caption->text;
    }

    controller->powerupMenu->OnConfirmClicked();
    game.Play(1.0f);
    controller->playerXP->GainXP(corvid::Player::PlayerXP::XPToReach(3) + 1);
    EXPECT_EQ(value->text, "3");
    EXPECT_TRUE(Fits(*value));
    EXPECT_EQ(rs::testing::LogProblems(game.log), "");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenLayout, ::testing::Values(ScreenSize{1280, 720}, ScreenSize{800, 360}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
