/*
 * Checks a panel that shows and hides by running a fade, a slide and a scale tween together. The
 * fixture registers a tween system with the world, and the tests step the world by seconds and
 * read positions, alpha and scale on the way and at the end. The tweens last 0.5 seconds, so a
 * wait of 0.25 lands half way and one of 0.6 lies past the end. The interactable flag, by
 * contrast, is expected to change as soon as Show or Hide returns.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/AlphaTween.h"
#include "game/ui/AutoShowPanel.h"
#include "game/ui/MoveTween.h"
#include "game/ui/Panel.h"
#include "game/ui/ScaleTween.h"
#include "tests/engine/ui/UiFixture.h"

namespace corvid::UI {
namespace {

/// A pause-menu-like panel: it fades (AlphaTween on the panel), a card slides down from 600 units above its
/// resting place (MoveTween, Up) and a badge grows from (0, 0.5) (ScaleTween).
class PanelTest : public rs::uitest::UiFixture {
protected:
    PanelTest() {
        world.runtime().AddSystem(tweens);
        rs::Entity* root = Rect("Pause", 0, 0, 1280, 720);
        group = root->AddComponent<rs::CanvasGroup>();
        fade = root->AddComponent<AlphaTween>();
        fade->duration = 0.5f;
        panel = root->AddComponent<UI::Panel>();
        rs::Entity* cardEntity = Rect("Card", 100, 50, 300, 200, root);
        card = cardEntity->GetComponent<rs::RectTransform>();
        slide = cardEntity->AddComponent<MoveTween>();
        slide->entranceFrom = MoveTween::Direction::Up;
        // The card rests at y = 50, so its hidden place is 50 + 600 = 650.
        slide->moveAmount = 600;
        slide->duration = 0.5f;
        button = MakeButton("Resume", 120, 60, 100, 40, nullptr, cardEntity);
        badge = Rect("Badge", 10, 10, 40, 40, root);
        auto* grow = badge->AddComponent<ScaleTween>();
        // The two axes start from different values, so a tween that used one value for both would
        // fail the badge checks.
        grow->startScaleX = 0;
        grow->startScaleY = 0.5f;
        grow->duration = 0.5f;
    }
    ~PanelTest() override {
        // The tween system is a member of this class and is destroyed before the base fixture's
        // world, so it is unregistered here. The time scale is static and would carry over into
        // later tests, hence the reset to 1.
        world.runtime().RemoveSystem(tweens);
        rs::Time::setTimeScale(1);
    }
    rs::Vec2 cardAt() const { return card->anchoredPosition; }
    rs::Vec3 badgeScale() const { return badge->transform().localScale(); }

    rs::TweenSystem tweens;
    rs::CanvasGroup* group = nullptr;
    AlphaTween* fade = nullptr;
    UI::Panel* panel = nullptr;
    rs::RectTransform* card = nullptr;
    MoveTween* slide = nullptr;
    rs::Button* button = nullptr;
    rs::Entity* badge = nullptr;
};

TEST_F(PanelTest, StartsHiddenAndShowsAndHidesWhilePaused) {
    world.Step(2);
    EXPECT_FALSE(panel->interactable());
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_FLOAT_EQ(cardAt().x, 100);
    EXPECT_FLOAT_EQ(cardAt().y, 650);  // 600 above its resting place, at once
    EXPECT_FLOAT_EQ(group->alpha, 0);
    world.StepSeconds(0.6f);  // the scale tween shrinks over its duration
    EXPECT_FLOAT_EQ(badgeScale().x, 0);
    EXPECT_FLOAT_EQ(badgeScale().y, 0.5f);
    EXPECT_EQ(events->Raycast(Screen(170, 80)).entity, nullptr);  // a hidden panel stops no pointer

    // From here scaled time stands still, so the movement checked below proves that the tweens run
    // on unscaled time.
    rs::Time::setTimeScale(0);  // the game is paused
    panel->Show();
    EXPECT_TRUE(panel->interactable());
    EXPECT_TRUE(group->blocksRaycasts);
    world.StepSeconds(0.25f);
    // The limits are wide because the slide keeps its default curve here; they show only that the
    // card has left 650 and not yet reached 50.
    EXPECT_GT(cardAt().y, 60);
    EXPECT_LT(cardAt().y, 640);  // on its way down
    EXPECT_GT(group->alpha, 0.2f);
    EXPECT_LT(group->alpha, 0.8f);
    world.StepSeconds(0.35f);
    EXPECT_FLOAT_EQ(cardAt().y, 50);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_FLOAT_EQ(badgeScale().x, 1);
    EXPECT_FLOAT_EQ(badgeScale().y, 1);

    panel->Hide();
    EXPECT_FALSE(panel->interactable());
    world.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(cardAt().y, 650);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FLOAT_EQ(badgeScale().x, 0);
    EXPECT_TRUE(panel->entity().activeInHierarchy());  // hiding deactivates nothing
}

TEST_F(PanelTest, HidingMidwayTurnsBackFromWhereItIs) {
    world.Step(2);
    panel->Show();
    world.StepSeconds(0.25f);
    const float midway = cardAt().y;
    panel->Hide();  // the show is stopped, not left to fight the hide
    world.Step(1);
    // A show still running would pull the card below the midway height, and a hide starting from
    // the resting place would jump to about 50. Both would fail this check.
    EXPECT_GE(cardAt().y, midway);
    world.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(cardAt().y, 650);
}

TEST_F(PanelTest, ShowSelectsTheDefaultWidgetOnlyWithAGamepad) {
    rs::InputSystem input(rs::InputSystem::Options{false});
    world.runtime().AddSystem(input);
    // The default widget is set before the first Show, so the missing gamepad is the one reason
    // left for selecting nothing.
    panel->gamepadDefaultSelectable = button;
    world.Step(2);
    panel->Show();
    EXPECT_EQ(events->currentSelected(), nullptr);
    // The panel is hidden again so that the next call is a fresh show, this time with a gamepad
    // connected.
    panel->Hide();
    input.InjectGamepadConnected(true);
    panel->Show();
    EXPECT_EQ(events->currentSelected(), &button->entity());
    // The input system is a local, so it leaves the runtime before the scope ends.
    world.runtime().RemoveSystem(input);
}

TEST(MoveTweenTest, HiddenPlaceLiesOnTheSideItEntersFrom) {
    struct Case {
        MoveTween::Direction from;
        rs::Vec3 offset;
    };
    // The offset points from the resting place towards the named side: y grows upwards, so Up is
    // +600, while Left is -600 on x.
    const Case cases[] = {{MoveTween::Direction::Up, {0, 600, 0}},
                          {MoveTween::Direction::Down, {0, -600, 0}},
                          {MoveTween::Direction::Left, {-600, 0, 0}},
                          {MoveTween::Direction::Right, {600, 0, 0}}};
    for (const Case& c : cases) {
        rs::Vec3 v = MoveTween::MoveVectorFor(c.from, 600);
        EXPECT_EQ(v.x, c.offset.x) << static_cast<int>(c.from);
        EXPECT_EQ(v.y, c.offset.y) << static_cast<int>(c.from);
    }
}

TEST_F(PanelTest, ShowEasesWithItsCurveAndHidesLinearly) {
    slide->easeType = rs::Ease::OutQuad;
    world.Step(2);
    panel->Show();
    world.StepSeconds(0.25f);
    // The limit is 50 + 300 - 100 = 250. Out-quad at half time has 1/4 of 600 left, which puts the
    // card at 200, while a linear show would still be at 350 and fail.
    EXPECT_LT(cardAt().y, 50 + 600 * 0.5f - 100);  // out-quad has covered 3/4 of the way at half time
    world.StepSeconds(0.35f);
    panel->Hide();
    world.StepSeconds(0.25f);
    // If the hide used out-quad too, the card would already be at 50 + 450 = 500, far outside the
    // tolerance of 25.
    EXPECT_NEAR(cardAt().y, 350, 25);  // linear: half way back
}

TEST_F(PanelTest, AutoShowPanelShowsForAWhileOnRealTime) {
    auto* autoShow = panel->entity().AddComponent<AutoShowPanel>();
    autoShow->startTime = 0.5f;
    autoShow->duration = 1.0f;
    rs::Time::setTimeScale(0);
    // The checks fall at 0.3, 0.8 and 1.8 seconds, around a show due at 0.5 and a hide due at
    // about 1.5. The time scale is 0 throughout, so the delays cannot be counting scaled time.
    world.StepSeconds(0.3f);
    EXPECT_FALSE(panel->interactable());
    world.StepSeconds(0.5f);
    EXPECT_TRUE(panel->interactable());
    world.StepSeconds(1.0f);
    EXPECT_FALSE(panel->interactable());
}

}  // namespace
}  // namespace corvid::UI
