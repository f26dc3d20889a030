// The clarity, accessibility and touch options in the real scenes: each one set from the options screen changes
// the battle at once (damage numbers, screen flashes, shake strength, effects opacity, text size, element shapes,
// the touch sticks and the aim assist); choice screens guard against taps meant for the battle; the end screen
// shows what the build did; preferences from before these options keep their settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/platform/Preferences.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/CameraShaker.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/battle/CombatState.h"
#include "game/battle/EndScreenUIC.h"
#include "game/battle/GameController.h"
#include "game/battle/PauseState.h"
#include "game/battle/PowerupMenuState.h"
#include "game/battle/RunStatistics.h"
#include "game/effects/DamagePopup.h"
#include "game/elements/BurnSystem.h"
#include "game/input/ShootingCursor.h"
#include "game/input/TouchJoystick.h"
#include "game/localization/LocalizationSystem.h"
#include "game/player/PlayerCollider.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerXP.h"
#include "game/powerups/Powerup.h"
#include "game/powerups/PowerupGenerator.h"
#include "game/shared/ComfortSettings.h"
#include "game/shared/Health.h"
#include "game/shared/ObjectPooler.h"
#include "game/ui/OptionsSetter.h"
#include "game/ui/Panel.h"
#include "game/ui/PowerupMenu.h"
#include "game/ui/TapGuard.h"
#include "game/world/HordeSpawner.h"
#include "tests/support/LogProblems.h"
#include "tests/support/RealGame.h"
#include "tests/support/TempDataDir.h"

namespace {

using corvid::ComfortSettings;
using corvid::UI::OptionsSetter;
using Phase = rs::InputSystem::TouchPhase;

// A fixture that runs the real scenes off screen, steps them with Play and changes settings
// through the options screen's own widgets. Most battle tests go the same way: LoadBattle,
// OpenOptions, change a widget, CloseOptions, then play on and measure. LoadBattle must come
// first, because it sets `controller`, which OpenOptions, CloseOptions and Player all use. The
// title screen test loads its scene itself and uses none of these helpers.
class Comforts : public ::testing::Test, protected rs::testing::RealGame {
protected:
    // With the picture drawn off screen, so that the interface's sprites (icons, marks) are loaded.
    Comforts() : rs::testing::RealGame({.headless = true, .offscreenPicture = true}) {}
    // The text scale and the shaker's strength and switch are static, so they outlive the scene.
    // Without this reset a later test in the same process would start with the last test's values.
    ~Comforts() override {
        rs::Text::SetSizeScale(1);
        rs::CameraShaker::SetStrength(1);
        rs::CameraShaker::SetEnabled(true);
    }

    /// The battle in combat, without the horde (the tests place the enemies they need).
    void LoadBattle() {
        ASSERT_TRUE(Load("Battle"));
        // Switched off before the two seconds are played, so that the horde has no time to bring
        // in enemies that would disturb damage counts or aiming.
        if (auto* horde = FindInScene<corvid::HordeSpawner>()) horde->SetEnabled(false);
        Play(2.0f);
        controller = FindInScene<corvid::GameController>();
        ASSERT_NE(controller, nullptr);
        ASSERT_TRUE(dynamic_cast<corvid::CombatState*>(controller->CurrentState()));
    }
    // Looked up by the battle's path, so it works only once the battle is loaded. On the title
    // screen the same component sits under Canvas/OptionsMenu.
    OptionsSetter& Options() { return *scene().Find("Menus/OptionsMenu")->GetComponent<OptionsSetter>(); }
    /// The pause menu's options screen, on page `page`.
    void OpenOptions(int page) {
        // The pause state is entered directly, without a key or a touch. The time played after
        // each change of screen lets that screen open before its button is pressed. The tests use
        // page 1 for the clarity options and page 2 for the touch options.
        controller->ChangeState<corvid::PauseState>();
        Play(0.3f);
        controller->optionsButton->Press();
        Play(0.3f);
        Options().pageTabs[static_cast<std::size_t>(page)]->OnSubmit();
    }
    // Undoes OpenOptions in reverse order: back to the pause menu first, then Resume. Tests call
    // it before they measure anything that needs the battle running.
    void CloseOptions() {
        controller->optionsBackButton->Press();
        Play(0.2f);
        scene().Find("Menus/PauseMenu/Resume")->GetComponent<rs::Button>()->Press();
        Play(0.2f);
    }
    /// Flips a switch as a click does, to `on`.
    static void Switch(rs::Toggle* toggle, bool on) {
        ASSERT_NE(toggle, nullptr);
        // OnSubmit flips the switch and takes no target value, so it is sent only when the state
        // differs. Submitting a switch that is already on would turn it off.
        if (toggle->isOn != on) toggle->OnSubmit();
    }
    /// An enemy of the pool's kind `tag`, placed `offset` from the player and active.
    rs::Entity* PlaceEnemy(const char* tag, rs::Vec2 offset) {
        // The enemy belongs to the pool and the caller only borrows it. It is placed before it is
        // activated, so that whatever starts on activation already sees the right position. The
        // result is null when the pool gives nothing, and callers that go on to use the enemy
        // check for that.
        rs::Entity* enemy = corvid::ObjectPooler::SharedInstance->GetPooledObject(tag);
        if (!enemy) return nullptr;
        const rs::Vec3 p = Player().transform().position();
        enemy->transform().SetPosition({p.x + offset.x, p.y + offset.y, 0});
        enemy->SetActive(true);
        return enemy;
    }
    rs::Entity& Player() { return controller->playerHealth->entity(); }
    template <class T>
    std::vector<T*> AllInScene() {
        // One list is passed through all the root entities and collects their components. Callers
        // test activeInHierarchy themselves, because pooled objects waiting for use also sit in
        // the scene.
        std::vector<T*> found;
        for (rs::Entity* root : scene().GetRootEntities()) root->GetComponentsInChildren(found, true);
        return found;
    }
    int ActivePopups() {
        int n = 0;
        for (auto* popup : AllInScene<corvid::DamagePopup>()) n += popup->entity().activeInHierarchy() ? 1 : 0;
        return n;
    }

    corvid::GameController* controller = nullptr;
};

TEST_F(Comforts, DamageNumbersFollowTheirSwitchAtOnce) {
    LoadBattle();
    rs::Entity* enemy = PlaceEnemy("enemies/tank", {6, 0});
    ASSERT_NE(enemy, nullptr);
    Health* health = enemy->GetComponent<Health>();
    // On, off, on again covers the change in both directions within one battle, with the same
    // enemy taking one point of damage each round.
    for (bool on : {true, false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        OpenOptions(1);
        Switch(Options().damageNumbersToggle.get(), on);
        EXPECT_EQ(ComfortSettings::DamageNumbers(), on);
        CloseOptions();
        Play(1.5f);  // earlier numbers have faded
        // Starting from zero makes the count after the hit belong to that hit alone: one popup
        // with the switch on, none with it off.
        ASSERT_EQ(ActivePopups(), 0);
        health->HPChange(-1);
        Play(0.1f);
        EXPECT_EQ(ActivePopups(), on ? 1 : 0);
    }
    EXPECT_EQ(rs::testing::LogProblems(log), "");
}

TEST_F(Comforts, ScreenFlashesAreFullSoftOrNone) {
    struct Case {
        const char* name;
        int mode;
        int fewest, most;  // flashes seen in one second of a hurt flash asked for every 0.05 s
        float opacity;     // of the flash panel's image, against its authored opacity
    };
    LoadBattle();
    auto* collider = Player().GetComponentInChildren<corvid::Player::PlayerCollider>();
    corvid::UI::Panel* flash = scene().Find("Overlay/FlashPanel")->GetComponent<corvid::UI::Panel>();
    rs::Image* image = flash->entity().GetComponent<rs::Image>();
    // Read before any mode is chosen, so that every case is held against the authored value and
    // not against one a flash has changed.
    const float authored = image->color.a;
    // Soft must both thin out the flashes, to two or three in the second, and dim them to 0.4 of
    // the authored opacity. The opacity given for "off" is never compared, since no flash is
    // shown.
    for (const Case c : {Case{"full", 0, 5, 20, 1.0f}, Case{"soft", 1, 2, 3, 0.4f}, Case{"off", 2, 0, 0, 1.0f}}) {
        SCOPED_TRACE(c.name);
        OpenOptions(1);
        Options().screenFlashToggles[static_cast<std::size_t>(c.mode)]->OnSubmit();
        EXPECT_EQ(static_cast<int>(ComfortSettings::ScreenFlashes()), c.mode);
        CloseOptions();
        Play(0.5f);
        int shown = 0;
        bool was = flash->interactable();
        float opacity = 0;
        for (int frame = 0; frame < 60; ++frame) {
            // Three frames at 60 a second are 0.05 s, so frames 0, 3, up to 57 ask for 20 flashes.
            // That is why 20 is the upper bound for full flashes.
            if (frame % 3 == 0) collider->damageScreenFlash.Invoke(1);
            Play(1.0f / 60);
            const bool now = flash->interactable();
            // Counts only the frame on which the panel turns interactable, so a flash that lasts
            // several frames counts once. The opacity is sampled on that same frame.
            if (now && !was) {
                ++shown;
                opacity = std::max(opacity, image->color.a);
            }
            was = now;
        }
        EXPECT_GE(shown, c.fewest);
        EXPECT_LE(shown, c.most);
        // With flashes off, `opacity` is still 0 and has nothing to be compared with.
        if (shown > 0) {
            EXPECT_NEAR(opacity, authored * c.opacity, 1e-4f);
        }
        Play(0.5f);
        EXPECT_NEAR(image->color.a, authored, 1e-4f) << "the panel's own opacity comes back";
    }
    EXPECT_EQ(rs::testing::LogProblems(log), "");
}

TEST_F(Comforts, ShakeStrengthScalesEveryShake) {
    LoadBattle();
    // Sets the strength through the slider, starts one fixed shake and returns the largest camera
    // offset seen over 20 frames, which is a third of a second.
    auto largestOffset = [&](float strength) {
        OpenOptions(1);
        Options().shakeStrengthSlider->SetValue(strength);
        CloseOptions();
        // Seeded after the menus have closed and right before the shake, so that no random number
        // drawn while they were open can shift the sequence. Both runs then differ only in
        // strength, which allows the 1 % tolerance below.
        rs::Random::Seed(21);  // the same tremble each time
        rs::CameraShaker::Current()->ExplosionShake2D(0.5f, 3, 0.5f);
        float largest = 0;
        for (int frame = 0; frame < 20; ++frame) {
            Play(1.0f / 60);
            largest = std::max(largest, rs::CameraShaker::Current()->offset().Length());
        }
        // Lets this shake run out, so that nothing of it is added to the next measurement.
        Play(0.6f);
        return largest;
    };
    const float full = largestOffset(1.0f);
    const float quarter = largestOffset(0.25f);
    // Without this floor a camera that never moved would pass the next check, since a quarter of
    // zero is zero.
    EXPECT_GT(full, 0.05f);
    EXPECT_NEAR(quarter, full * 0.25f, full * 0.01f);
    EXPECT_FLOAT_EQ(rs::Preferences::GetFloat("ShakeStrength", -1), 0.25f);
    // Only the end of the label is compared, because the words before it depend on the language.
    // The four characters include the space, so "125%" would not pass as "25%".
    const std::string label = Options().shakeStrengthTMP->text;
    EXPECT_EQ(label.substr(label.size() - 4), " 25%") << label;
}

TEST_F(Comforts, EffectsOpacityDimsThePlayersExplosionsAndBulletsInFlight) {
    LoadBattle();
    rs::Entity* blast = corvid::ObjectPooler::SharedInstance->GetPooledObject("Explosion");
    ASSERT_NE(blast, nullptr);
    auto* sprite = blast->GetComponent<rs::SpriteRenderer>();
    // The pooled blast has not been activated yet, so this is its opacity before any dimming.
    const float authored = sprite->color.a;
    OpenOptions(1);
    Options().effectsOpacitySlider->SetValue(0.5f);
    CloseOptions();
    blast->transform().SetPosition({40, 40, 0});  // far from anything it could hurt
    blast->SetActive(true);
    // Checked with no frame played in between: the opacity must already be applied when the blast
    // is activated.
    EXPECT_NEAR(sprite->color.a, authored * 0.5f, 1e-5f);
    // The option changes while the blast is on screen: it follows at once.
    ComfortSettings::SetEffectsOpacity(0.75f);
    // The new factor applies to the authored opacity and not to the one already dimmed. An
    // authored 1 must go from 0.5 to 0.75; multiplying again would give 0.375.
    EXPECT_NEAR(sprite->color.a, authored * 0.75f, 1e-5f);

    // The bullets the player fires.
    corvid::Player::PlayerController* player = corvid::Player::PlayerController::Instance.get();
    ASSERT_NE(player, nullptr);
    player->OnDir({1, 0});
    player->OnFire();
    Play(0.3f);
    player->OnFireStop();
    int bullets = 0;
    for (auto* p : AllInScene<rs::SpriteRenderer>()) {
        if (!p->entity().activeInHierarchy() || p->entity().tag() != "Bullet") continue;
        ++bullets;
        // The opacity option stands at 0.75 by now, so a bullet authored at 1 is drawn at 0.75 and
        // passes, while an undimmed one would fail.
        EXPECT_LT(p->color.a, 0.8f);
    }
    // Makes sure the loop really checked something, since with no bullet in flight it would pass
    // unseen.
    EXPECT_GT(bullets, 0);
    EXPECT_EQ(rs::testing::LogProblems(log), "");
}

}  // namespace

namespace {

TEST_F(Comforts, TheLargestTextFitsEveryOptionsLabelInEveryLanguage) {
    ASSERT_TRUE(Load("TitleScreen"));
    ASSERT_TRUE(host.ui().fonts().available()) << "Noto Sans CJK is needed (Debian package fonts-noto-cjk)";
    Play(1.0f);  // the main menu's buttons arm 0.3 s after it opens
    scene().Find("Canvas/Menu/Options")->GetComponent<rs::Button>()->Press();
    Play(0.4f);
    auto& options = *scene().Find("Canvas/OptionsMenu")->GetComponent<OptionsSetter>();
    options.textSizeToggles[2]->OnSubmit();
    EXPECT_EQ(rs::Preferences::GetInt("TextSize", -1), 2);
    EXPECT_FLOAT_EQ(rs::Text::SizeScale(), 1.3f);
    // At scale 1 the laid out width and the label's screen rectangle are in the same pixels, so
    // they can be compared directly.
    const float canvasScale = 1.0f;  // 1280 x 720, the reference size
    int grown = 0;
    for (int language = 0; language < 4; ++language) {
        options.languageToggles[static_cast<std::size_t>(language)]->OnSubmit();
        for (std::size_t page = 0; page < options.pages.size(); ++page) {
            // The page is opened again after each change of language, and a moment is played, so
            // that its labels are measured in the new language while they are shown.
            options.pageTabs[page]->OnSubmit();
            Play(0.05f);
            std::vector<rs::Text*> labels;
            scene().Find("Canvas/OptionsMenu")->GetComponentsInChildren(labels);
            for (rs::Text* label : labels) {
                if (label->text.empty()) continue;
                ASSERT_TRUE(label->UpdateLayout(canvasScale));
                SCOPED_TRACE("language " + std::to_string(language) + ": \"" + label->text + "\" on " +
                             label->entity().name());
                // Option labels must stay on a single line. The width check below reads only that
                // line and leaves half a pixel for rounding.
                ASSERT_EQ(label->layout().lines.size(), 1u);
                EXPECT_LE(static_cast<float>(label->layout().lines[0].width), label->screenRect().width + 0.5f);
                // Counts labels laid out larger than their authored size. A label that ignored the
                // text size could still fit its box, so fitting alone does not prove that the
                // setting works.
                grown += label->laidPixelSize() > label->fontSize ? 1 : 0;
            }
        }
    }
    EXPECT_GT(grown, 40) << "the largest step makes the labels larger where they have room";
    EXPECT_EQ(rs::testing::LogProblems(log), "");
}

TEST_F(Comforts, ElementShapesMarkBurningEnemiesAndElementPowerups) {
    LoadBattle();
    rs::Entity* enemy = PlaceEnemy("enemies/tank", {6, 0});
    ASSERT_NE(enemy, nullptr);
    corvid::PowerupSystem::BurnSystem::SharedInstance->Burn(enemy, 1);
    Play(0.1f);
    rs::Entity* mark = nullptr;
    // The flame is a child of the burning enemy. It must be active as well as have the right name,
    // so that an idle one is not taken for the effect.
    for (rs::Entity* child : enemy->children()) {
        if (child->name() == "effects/flame" && child->activeInHierarchy()) mark = child->Find("Mark");
    }
    ASSERT_NE(mark, nullptr) << "a burning enemy carries its flame, and the flame its mark";
    auto* shape = mark->GetComponent<rs::SpriteRenderer>();
    EXPECT_FALSE(shape->enabled()) << "off by default";

    OpenOptions(1);
    Switch(Options().elementShapesToggle.get(), true);
    // No frame is played between the switch and this check, so the change has to reach marks that
    // already exist from within the submit itself.
    EXPECT_TRUE(shape->enabled()) << "the enemy already burning shows its shape at once";

    // A level-up offering an element powerup marks its icon with the element's shape.
    auto* burnOnHit = rs::Assets::Load<corvid::PowerupSystem::Powerup>("powerups/burn_on_hit");
    ASSERT_NE(burnOnHit, nullptr);
    ASSERT_NE(burnOnHit->elementMark, nullptr);
    CloseOptions();
    // With a single powerup in the pool, the first choice on offer can only be this one, whatever
    // the random draw.
    controller->powerupGenerator->powerupPool = {burnOnHit};
    controller->playerXP->GainXP(corvid::Player::PlayerXP::XPToReach(2) + 1);
    Play(1.3f);
    rs::Entity* choiceMark = scene().Find("Screens/PowerupMenu/Choices/Choice0/Mark");
    ASSERT_NE(choiceMark, nullptr);
    auto* markImage = choiceMark->GetComponent<rs::Image>();
    EXPECT_TRUE(markImage->enabled());
    EXPECT_EQ(markImage->sprite, burnOnHit->elementMark);
    // Set directly this time, with the level-up menu open. Both the icon's mark and the burning
    // enemy's shape must follow.
    ComfortSettings::SetElementShapes(false);
    Play(0.05f);
    EXPECT_FALSE(markImage->enabled());
    EXPECT_FALSE(shape->enabled());
}

}  // namespace

namespace {

rs::Vec2 Anchored(rs::Entity& e) { return e.GetComponent<rs::RectTransform>()->anchoredPosition; }
rs::Vec2 Size(rs::Entity& e) { return e.GetComponent<rs::RectTransform>()->sizeDelta; }

TEST_F(Comforts, TouchSticksFitTheHandAndThePreviewShowsThem) {
    LoadBattle();
    rs::Entity& moveZone = *scene().Find("TouchControls/MoveJoystick");
    rs::Entity& aimZone = *scene().Find("TouchControls/AimJoystick");
    auto* move = moveZone.GetComponent<TouchJoystick>();
    auto* aim = aimZone.GetComponent<TouchJoystick>();
    const rs::Vec2 leftZone = Anchored(moveZone), rightZone = Anchored(aimZone);
    const rs::Vec2 baseSize = Size(*move->backGround);
    const float radius = move->maxRadius;
    const float baseAlpha = move->backGround->GetComponent<rs::Image>()->color.a;
    // If both zones stood at the same x, the left-handed swap checked below would prove nothing.
    ASSERT_NE(leftZone.x, rightZone.x);
    EXPECT_TRUE(move->IsDynamic()) << "floating sticks are the default";

    OpenOptions(2);
    OptionsSetter& options = Options();
    rs::Entity& previewMove = *scene().Find("Menus/OptionsMenu/Touch/Preview/MoveStick");
    rs::Entity& previewAim = *scene().Find("Menus/OptionsMenu/Touch/Preview/AimStick");
    // Negative x is the left side of the preview and positive x the right, so the signs must
    // change places once the sticks are swapped.
    EXPECT_LT(Anchored(previewMove).x, 0);
    EXPECT_GT(Anchored(previewAim).x, 0);
    const rs::Vec2 previewBase = Size(previewMove);

    // All four settings are changed before any check, so the size, opacity, side and kind of stick
    // are tested together. Each size and opacity is compared with the value read before the
    // options were opened, for example a radius of 1.5 times the first one.
    options.stickSizeSlider->SetValue(1.5f);
    options.stickOpacitySlider->SetValue(0.5f);
    Switch(options.leftHandedToggle.get(), true);
    Switch(options.floatingSticksToggle.get(), false);
    // The battle behind the screen already has them.
    EXPECT_EQ(Anchored(moveZone), rightZone) << "left-handed: the move stick on the right";
    EXPECT_EQ(Anchored(aimZone), leftZone);
    EXPECT_EQ(Size(*move->backGround), baseSize * 1.5f);
    EXPECT_FLOAT_EQ(move->maxRadius, radius * 1.5f);
    EXPECT_FLOAT_EQ(aim->backGround->GetComponent<rs::Image>()->color.a, baseAlpha * 0.5f);
    EXPECT_FALSE(move->IsDynamic());
    EXPECT_TRUE(move->backGround->GetComponent<rs::Image>()->enabled()) << "a fixed stick shows where it is";
    // ...and so does the preview.
    EXPECT_GT(Anchored(previewMove).x, 0);
    EXPECT_LT(Anchored(previewAim).x, 0);
    EXPECT_EQ(Size(previewMove), previewBase * 1.5f);
    EXPECT_FALSE(scene().Find("Menus/OptionsMenu/Touch/Preview/MoveThumb")->activeSelf());
    Switch(options.aimAssistToggle.get(), true);
    EXPECT_TRUE(scene().Find("Menus/OptionsMenu/Touch/Preview/AssistCone")->activeSelf());
    CloseOptions();

    // A fixed stick does not jump to the thumb: its base stays put while the thumb presses beside it.
    const rs::Vec2 rest = Anchored(*move->backGround);
    // The touch is on the right of the 1280 pixel wide screen because the left-handed setting is
    // still on, which puts the move stick there.
    host.Touch(0, Phase::Began, {1200, 600});
    Play(0.1f);
    EXPECT_TRUE(move->IsDraging());
    EXPECT_EQ(Anchored(*move->backGround), rest);
    host.Touch(0, Phase::Ended, {1200, 600});
    Play(0.1f);

    // Floating again: the base jumps under the thumb, and hides when the thumb lifts.
    ComfortSettings::SetFloatingSticks(true);
    host.Touch(0, Phase::Began, {1000, 400});
    Play(0.1f);
    EXPECT_NE(Anchored(*move->backGround), rest);
    host.Touch(0, Phase::Ended, {1000, 400});
    Play(0.1f);
    EXPECT_FALSE(move->backGround->GetComponent<rs::Image>()->enabled());
    EXPECT_EQ(rs::testing::LogProblems(log), "");
}

TEST_F(Comforts, AimAssistTurnsTheAimStickOntoANearEnemyWithinItsAngle) {
    struct Case {
        const char* name;
        bool assist;
        float degreesOff;  // where the enemy stands, from the way the thumb pushes
        bool turned;
    };
    LoadBattle();
    corvid::ShootingCursor* cursor = corvid::ShootingCursor::Instance.get();
    ASSERT_NE(cursor, nullptr);
    // The angle the assist reaches has to lie between 8 and 30 degrees. The third case repeats the
    // first enemy with the assist off, so the turn can come only from the option.
    for (const Case c : {Case{"assist, 8 degrees off", true, 8, true}, Case{"assist, 30 degrees off", true, 30, false},
                         Case{"no assist, 8 degrees off", false, 8, false}}) {
        SCOPED_TRACE(c.name);
        ComfortSettings::SetAimAssist(c.assist);
        // Degrees to radians: 8 degrees become about 0.14, which puts the enemy near (4.95, 0.70)
        // from the player, always five units away.
        const float a = c.degreesOff / 57.29578f;
        rs::Entity* enemy = PlaceEnemy("enemies/tank", {5 * std::cos(a), 5 * std::sin(a)});
        ASSERT_NE(enemy, nullptr);
        // The aim thumb pushes straight right.
        host.Touch(1, Phase::Began, {1000, 400});
        host.Touch(1, Phase::Moved, {1100, 400});
        Play(0.05f);
        const rs::Vec2 dir = cursor->Dir.Normalized();
        const float aimed = std::atan2(dir.y, dir.x) * 57.29578f;
        if (c.turned) {
            // The expected angle is taken from where both stand now and not from degreesOff, since
            // the enemy may have moved while the frames were played.
            const rs::Vec3 p = Player().transform().position(), e = enemy->transform().position();
            EXPECT_NEAR(aimed, std::atan2(e.y - p.y, e.x - p.x) * 57.29578f, 0.5f);
        } else {
            EXPECT_NEAR(aimed, 0, 0.5f);
        }
        host.Touch(1, Phase::Ended, {1100, 400});
        // Removed before the next case, so that the aim cannot turn to an enemy left over from
        // this one.
        enemy->SetActive(false);
        Play(0.1f);
    }
}

TEST_F(Comforts, ALevelUpIgnoresATouchHeldFromTheBattleAndTapsDuringItsGuard) {
    rs::Random::Seed(11);
    LoadBattle();
    corvid::UI::PowerupMenu* menu = controller->powerupMenu.get();
    corvid::UI::TapGuard* guard = controller->powerupMenuPanel->entity().GetComponent<corvid::UI::TapGuard>();
    ASSERT_TRUE(menu && guard);
    rs::Entity* ready = scene().Find("Screens/PowerupMenu/Ready");
    rs::Entity* confirm = controller->powerupMenuPanel->entity().Find("Confirm");
    ASSERT_TRUE(ready && confirm);
    // Touches are sent in screen coordinates, so each target's centre is read from its screen
    // rectangle at the moment of the touch.
    auto centre = [](rs::Entity& e) { return e.GetComponent<rs::RectTransform>()->screenRect().center(); };

    // The aim thumb is down, firing, when the level is gained.
    host.Touch(0, Phase::Began, {1000, 420});
    Play(0.2f);
    controller->playerXP->GainXP(corvid::Player::PlayerXP::XPToReach(controller->playerXP->level() + 1) + 1);
    // Checked with no frame played: gaining the experience must change the state at once, although
    // the menu itself shows later.
    ASSERT_TRUE(dynamic_cast<corvid::PowerupMenuState*>(controller->CurrentState()));
    Play(0.75f);  // the menu has just shown: within its guard
    ASSERT_TRUE(controller->powerupMenuPanel->interactable());
    EXPECT_FALSE(guard->isReady());
    EXPECT_FALSE(ready->activeSelf());
    rs::Toggle* third = menu->toggles[2].get();
    // The choice the menu starts with. It is kept to show later that the held thumb has not
    // changed the selection.
    const corvid::PowerupSystem::Powerup* first = menu->toggledData();

    // A fresh tap during the guard: ignored.
    host.Touch(1, Phase::Began, centre(third->entity()));
    host.Touch(1, Phase::Ended, centre(third->entity()));
    Play(1.0f / 60);
    EXPECT_FALSE(third->isOn);

    // Past the guard the held thumb slides over a choice and lifts on the confirm button: nothing happens.
    Play(0.5f);
    EXPECT_TRUE(guard->isReady());
    EXPECT_TRUE(ready->activeSelf()) << "the screen shows it is ready";
    // Finger 0 went down in the battle, so it must stay without effect even after the guard has
    // ended. The guard's delay alone would not cover this; the menu also has to tell old touches
    // from new ones.
    host.Touch(0, Phase::Moved, centre(third->entity()));
    Play(0.1f);
    host.Touch(0, Phase::Moved, centre(*confirm));
    Play(0.1f);
    host.Touch(0, Phase::Ended, centre(*confirm));
    Play(0.1f);
    EXPECT_FALSE(third->isOn);
    EXPECT_EQ(menu->toggledData(), first);
    EXPECT_TRUE(dynamic_cast<corvid::PowerupMenuState*>(controller->CurrentState())) << "nothing was confirmed";

    // New taps: the choice, then the confirm button.
    host.Touch(2, Phase::Began, centre(third->entity()));
    host.Touch(2, Phase::Ended, centre(third->entity()));
    Play(1.0f / 60);
    EXPECT_TRUE(third->isOn);
    // Read before the confirm tap, while the menu is still open and holds the selection.
    const corvid::PowerupSystem::Powerup* chosen = menu->toggledData();
    host.Touch(3, Phase::Began, centre(*confirm));
    host.Touch(3, Phase::Ended, centre(*confirm));
    Play(0.7f);
    EXPECT_TRUE(dynamic_cast<corvid::CombatState*>(controller->CurrentState()));
    EXPECT_NE(chosen, nullptr);
    EXPECT_EQ(rs::testing::LogProblems(log), "");
}

TEST_F(Comforts, TheEndScreenShowsDamageDealtBySourceAndTakenByEnemyKind) {
    LoadBattle();
    // Placed straight along the direction of fire, so that the bullets hit it and are the one
    // source of damage dealt.
    rs::Entity* target = PlaceEnemy("enemies/tank", {4, 0});
    ASSERT_NE(target, nullptr);
    corvid::Player::PlayerController* player = corvid::Player::PlayerController::Instance.get();
    player->OnDir({1, 0});
    player->OnFire();
    Play(1.0f);
    player->OnFireStop();
    // A stalker reaches the player.
    PlaceEnemy("enemies/chaser", {0.3f, 0});
    Play(1.0f);

    corvid::RunStatistics* stats = corvid::RunStatistics::SharedInstance.get();
    ASSERT_NE(stats, nullptr);
    // A copy taken before the player dies; the end screen's first row must show this same amount
    // later.
    const auto dealt = stats->DamageDealt();
    ASSERT_FALSE(dealt.empty());
    EXPECT_EQ(dealt.front().key, "stats_source_bullets");
    EXPECT_GT(dealt.front().amount, 0);
    const auto taken = stats->DamageTaken();
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken.front().key, "enemy_chaser");
    EXPECT_EQ(stats->lastHurtBy(), "enemy_chaser");

    // Cleared first, so that the kill does not depend on how recently the player was hit.
    controller->playerHealth->isInvincible = false;
    controller->playerHealth->AutoKill();
    Play(8.0f);
    auto textOf = [&](const char* path) { return scene().Find(path)->GetComponent<rs::Text>()->text; };
    using corvid::UI::LocalizationSystem;
    EXPECT_EQ(textOf("Screens/EndScreen/DealtStats/Row0/Label"),
              LocalizationSystem::GetLocalizedValue("stats_source_bullets"));
    EXPECT_EQ(textOf("Screens/EndScreen/DealtStats/Row0/Amount"), std::to_string(dealt.front().amount));
    bool chaserShown = false;
    // Every row is searched, because the other enemy may have hurt the player too and the order is
    // not fixed here. A row counts only if it is active, as a hidden one could hold any text.
    for (int row = 0; row < 4; ++row) {
        const std::string at = "Screens/EndScreen/TakenStats/Row" + std::to_string(row);
        chaserShown |= scene().Find(at.c_str())->activeSelf() &&
                       textOf((at + "/Label").c_str()) == LocalizationSystem::GetLocalizedValue("enemy_chaser");
    }
    EXPECT_TRUE(chaserShown) << "the stalker's hit has its bar";
    EXPECT_FALSE(scene().Find("Screens/EndScreen/DealtStats/Row1")->activeSelf()) << "one source, one bar";
    EXPECT_FALSE(scene().Find("Screens/EndScreen/DealtStats/Nothing")->activeSelf());
    EXPECT_FLOAT_EQ(Size(*scene().Find("Screens/EndScreen/DealtStats/Row0/Bar")).x, 100.0f)
        << "the largest bar is full length";
}

TEST(ComfortPreferences, PreferencesFromBeforeTheseOptionsKeepTheirSettingsAndGetTheDefaults) {
    {
        rs::testing::RealGame game;
        // The game is made first and the file written next, both before the title loads, so that
        // the scene starts from the old preferences. The unnamed stream is closed at the end of
        // this statement, so the whole text is on disk when Reload reads it.
        std::ofstream(rs::Preferences::FilePath())
            << R"({"MusicVolume":0.5,"SFXVolume":0.25,"CameraShake":0,"Language":3})";
        rs::Preferences::Reload();
        ASSERT_TRUE(game.Load("TitleScreen"));
        game.Play(0.5f);
        EXPECT_FLOAT_EQ(rs::Preferences::GetFloat("MusicVolume", -1), 0.5f);
        EXPECT_FLOAT_EQ(rs::Preferences::GetFloat("SFXVolume", -1), 0.25f);
        EXPECT_EQ(rs::Preferences::GetInt("CameraShake", -1), 0);
        EXPECT_EQ(rs::Preferences::GetInt("Language", -1), 3);
        EXPECT_TRUE(ComfortSettings::DamageNumbers());
        EXPECT_EQ(ComfortSettings::ScreenFlashes(), ComfortSettings::FlashMode::Full);
        // The old CameraShake switch is 0 here and stays 0, yet the strength reads as 1: the two
        // settings are kept apart, and one is not derived from the other.
        EXPECT_FLOAT_EQ(ComfortSettings::ShakeStrength(), 1);
        EXPECT_FLOAT_EQ(ComfortSettings::EffectsOpacity(), 1);
        EXPECT_EQ(ComfortSettings::TextSize(), 0);
        EXPECT_FALSE(ComfortSettings::ElementShapes());
        EXPECT_FLOAT_EQ(ComfortSettings::StickSize(), 1);
        EXPECT_FLOAT_EQ(ComfortSettings::StickOpacity(), 1);
        EXPECT_TRUE(ComfortSettings::FloatingSticks());
        EXPECT_FALSE(ComfortSettings::LeftHanded());
        EXPECT_FALSE(ComfortSettings::AimAssist());
        EXPECT_FALSE(rs::Preferences::HasKey("TextSize")) << "showing the defaults writes nothing";
    }
}

TEST(ComfortPreferences, ValuesOutOfRangeReadAsTheNearestAllowedOne) {
    rs::testing::TempDataDir dir;
    // Written straight to the preferences, past the ComfortSettings setters, so it is the reading
    // side that must bring the values into range: 9 becomes the largest stick size, 7 the last
    // flash mode and -2 the smallest text size.
    rs::Preferences::SetFloat("StickSize", 9);
    rs::Preferences::SetInt("ScreenFlashes", 7);
    rs::Preferences::SetInt("TextSize", -2);
    EXPECT_FLOAT_EQ(ComfortSettings::StickSize(), ComfortSettings::kMaxStickSize);
    EXPECT_EQ(ComfortSettings::ScreenFlashes(), ComfortSettings::FlashMode::Off);
    EXPECT_EQ(ComfortSettings::TextSize(), 0);
}

}  // namespace
