// The options screen of the real scenes: opened from the battle's pause menu it shows the stored settings and
// changes them at once; its screen-shake switch decides whether a shake moves the battle camera; on the title it
// opens from the main menu, and its language choice relabels the title.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/tween/CameraShaker.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/audio/AudioManager.h"
#include "game/battle/GameController.h"
#include "game/battle/PauseState.h"
#include "game/localization/LocalizationSystem.h"
#include "game/ui/OptionsSetter.h"
#include "tests/support/LogProblems.h"
#include "tests/support/RealGame.h"

namespace {

using corvid::UI::LocalizationSystem;
using corvid::UI::OptionsSetter;

// Works the options screen through its own buttons, sliders and toggles in the battle and on the
// title. Each test loads a scene, opens the screen, changes a setting and compares up to four
// places that must agree: the control, the stored preference, the label text and the effect in the
// game. The battle helpers go through the pause state and must be used in pairs, opening from
// combat and closing back to it. Language and camera shake are static settings, so they are not
// tied to one scene.
class OptionsScreen : public ::testing::Test, protected rs::testing::RealGame {
protected:
    // The shake switch is static and outlives the fixture; without this, a test that ends with it
    // off would silence shakes in tests run later in the same process.
    ~OptionsScreen() override { rs::CameraShaker::SetEnabled(true); }

    // A missing path records a failure and yields the first root entity, so a reference can still
    // be returned; a scene must be loaded by then.
    rs::Entity& Find(const char* path) {
        rs::Entity* e = scene().Find(path);
        EXPECT_NE(e, nullptr) << path;
        return e ? *e : *scene().GetRootEntities().front();
    }
    std::string TextOf(const char* path) {
        rs::Text* t = Find(path).GetComponent<rs::Text>();
        return t ? t->text : "(no label)";
    }
    corvid::GameController& Controller() { return *Find("GameController").GetComponent<corvid::GameController>(); }
    OptionsSetter& BattleOptions() { return *Find("Menus/OptionsMenu").GetComponent<OptionsSetter>(); }

    /// From combat, through the pause menu's Options button, as a player opens the screen.
    void OpenBattleOptions() {
        // Enters the pause state directly instead of through a key; the short waits let each menu
        // come up before the next press.
        Controller().ChangeState<corvid::PauseState>();
        Play(0.3f);
        Controller().optionsButton->Press();
        Play(0.3f);
    }
    /// Back, then Resume: combat again.
    void CloseBattleOptions() {
        // Undoes OpenBattleOptions in reverse order: the options close onto the pause menu, and
        // only from there does Resume lead to combat.
        Controller().optionsBackButton->Press();
        Play(0.2f);
        Find("Menus/PauseMenu/Resume").GetComponent<rs::Button>()->Press();
        Play(0.2f);
    }
};

TEST_F(OptionsScreen, PauseOptionsShowTheStoredSettingsAndApplyChangesAtOnce) {
    // Stored before the scene loads, so the screen has to pick these values up by itself; nothing
    // below sets them on the controls.
    rs::Preferences::SetFloat("MusicVolume", 0.5f);
    rs::Preferences::SetFloat("SFXVolume", 0.25f);
    rs::Preferences::SetInt("CameraShake", 0);
    LocalizationSystem::language = LocalizationSystem::Language::BrazilPortuguese;
    ASSERT_TRUE(Load("Battle"));
    Play(2);
    OpenBattleOptions();

    OptionsSetter& options = BattleOptions();
    EXPECT_FLOAT_EQ(options.bgmSlider->value, 0.5f);
    EXPECT_FLOAT_EQ(options.sfxSlider->value, 0.25f);
    EXPECT_FALSE(options.cameraShakeToggle->isOn);
    EXPECT_FALSE(rs::CameraShaker::enabled());
    // The toggles are indexed by the language's number, and Brazilian Portuguese is 3.
    EXPECT_TRUE(options.languageToggles[3]->isOn);
    EXPECT_FALSE(options.languageToggles[0]->isOn);
    EXPECT_EQ(TextOf("Menus/OptionsMenu/General/Music/Label"), "Música 50%.");
    EXPECT_EQ(TextOf("Menus/OptionsMenu/General/Effects/Label"), "Efeitos sonoros 25%.");
    EXPECT_EQ(TextOf("Menus/OptionsMenu/Clarity/CameraShake/Label"), "Tremor de tela Desligado");
    EXPECT_EQ(TextOf("Menus/OptionsMenu/Title"), "Opções");

    // Moving the sliders: kept, and heard at once (the music's own volume; the click at the new level).
    corvid::Audio::AudioManager* audio = corvid::Audio::AudioManager::Instance;
    ASSERT_NE(audio, nullptr);
    // No frame runs between SetValue and the checks, so the preference, the volume and the label
    // must all change within the call.
    options.bgmSlider->SetValue(0.8f);
    EXPECT_FLOAT_EQ(rs::Preferences::GetFloat("MusicVolume", -1), 0.8f);
    EXPECT_FLOAT_EQ(audio->musicSource->volume(), 0.8f);
    EXPECT_EQ(TextOf("Menus/OptionsMenu/General/Music/Label"), "Música 80%.");
    options.sfxSlider->SetValue(0.6f);
    EXPECT_FLOAT_EQ(rs::Preferences::GetFloat("SFXVolume", -1), 0.6f);
    EXPECT_FLOAT_EQ(audio->SFXVolume(), 0.6f);
    // The preview is looked for as a root entity named Sound that is playing. Its volume may be
    // anything above 0 up to the slider's 0.6, and one match among the roots is enough.
    bool previewed = false;
    for (rs::Entity* e : scene().GetRootEntities()) {
        auto* source = e->name() == "Sound" ? e->GetComponent<rs::AudioSource>() : nullptr;
        previewed |= source && source->isPlaying() && source->volume() > 0 && source->volume() <= 0.6f;
    }
    EXPECT_TRUE(previewed) << "the effects slider plays no sound at its new level";

    // Back and in again: the screen shows what is kept now.
    CloseBattleOptions();
    // The scene was not reloaded, so `options` still refers to the same screen.
    OpenBattleOptions();
    EXPECT_FLOAT_EQ(options.bgmSlider->value, 0.8f);
    EXPECT_FLOAT_EQ(options.sfxSlider->value, 0.6f);
    EXPECT_EQ(rs::testing::LogProblems(log), "");
}

TEST_F(OptionsScreen, TheScreenShakeSwitchDecidesWhetherAShakeMovesTheBattleCamera) {
    ASSERT_TRUE(Load("Battle"));
    Play(2);
    rs::Entity& camera = Find("Player/CameraRig/Main Camera");
    // Local to the camera's parent, so the player's own movement does not count as a shake.
    const rs::Vec3 rest = camera.transform().localPosition();
    // Off, on, off covers both changes of the switch and shows that a shake seen while on leaves
    // nothing behind once it is off again.
    for (bool on : {false, true, false}) {
        SCOPED_TRACE(on ? "switched on" : "switched off");
        OpenBattleOptions();
        BattleOptions().pageTabs[1]->OnSubmit();  // the screen-shake switch is on the clarity page
        rs::Toggle* toggle = BattleOptions().cameraShakeToggle.get();
        // Submitting flips the toggle, so it is done only when the state differs; otherwise it
        // would set the opposite of `on`.
        if (toggle->isOn != on) toggle->OnSubmit();  // as a click or the gamepad's submit does
        EXPECT_EQ(rs::Preferences::GetInt("CameraShake", -1), on ? 1 : 0);
        CloseBattleOptions();

        rs::CameraShaker::Current()->ExplosionShake2D(0.5f, 3, 0.5f);
        float moved = 0;
        for (int frame = 0; frame < 20; ++frame) {
            Play(1.0f / 60);
            const rs::Vec3 at = camera.transform().localPosition();
            // The largest offset over the 20 frames is kept, because a shaking camera can pass
            // through its rest position on a given frame.
            moved = std::max(moved, std::abs(at.x - rest.x) + std::abs(at.y - rest.y));
        }
        if (on) {
            EXPECT_GT(moved, 0.01f);
        } else {
            // Compared exactly: switched off means no offset at all, not a small one.
            EXPECT_EQ(moved, 0.0f);
        }
        // The next round measures from the same `rest`, so the shake has to be over and the camera
        // back before it starts.
        Play(0.6f);
        EXPECT_EQ(camera.transform().localPosition(), rest);  // settled
    }
    EXPECT_EQ(rs::testing::LogProblems(log), "");
}

TEST_F(OptionsScreen, TitleOptionsOpenFromTheMenuAndTheirLanguageRelabelsTheTitle) {
    ASSERT_TRUE(Load("TitleScreen"));
    Play(0.5f);
    Find("Canvas/Menu/Options").GetComponent<rs::Button>()->Press();
    Play(0.4f);
    EXPECT_FALSE(Find("Canvas/Menu").activeSelf());
    auto& options = *Find("Canvas/OptionsMenu").GetComponent<OptionsSetter>();
    EXPECT_TRUE(options.languageToggles[2]->isOn);  // a first start is in Chinese
    EXPECT_EQ(TextOf("Canvas/OptionsMenu/Back/Label"), "返回");

    options.languageToggles[1]->OnSubmit();  // Japanese
    EXPECT_EQ(LocalizationSystem::language, LocalizationSystem::Language::Japanese);
    EXPECT_EQ(rs::Preferences::GetInt("Language", -1), 1);
    // Choosing one language must release the one chosen before.
    EXPECT_FALSE(options.languageToggles[2]->isOn);
    EXPECT_EQ(TextOf("Canvas/OptionsMenu/Title"), "設定");
    EXPECT_EQ(TextOf("Canvas/OptionsMenu/Clarity/CameraShake/Label"), "画面の揺れ オン");

    // Full screen: the switch, F11 and the kept preference agree.
    rs::Toggle* fullscreen = options.fullscreenToggle.get();
    fullscreen->OnSubmit();
    EXPECT_TRUE(rs::Platform::IsFullScreen());
    EXPECT_EQ(rs::Preferences::GetInt(app::GameHost::kFullscreenKey, -1), 1);
    // Zeroed first, so fields not set below, such as the key modifiers, hold no stray values.
    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    // Given straight to the render layer, which is where the key is handled; the switch on the
    // screen then has to follow a change it did not make itself.
    host.render().HandleEvent(f11);
    Play(0.1f);
    EXPECT_FALSE(fullscreen->isOn);
    EXPECT_EQ(rs::Preferences::GetInt(app::GameHost::kFullscreenKey, -1), 0);
    EXPECT_EQ(TextOf("Canvas/OptionsMenu/General/Fullscreen/Label"), "フルスクリーン オフ");

    Find("Canvas/OptionsMenu/Back").GetComponent<rs::Button>()->Press();
    Play(0.4f);
    EXPECT_TRUE(Find("Canvas/Menu").activeSelf());
    // The main menu was inactive when the language changed, so these labels show that hidden text
    // is relabelled too.
    EXPECT_EQ(TextOf("Canvas/Menu/Play/Label"), "プレイ");
    EXPECT_EQ(TextOf("Canvas/Menu/Options/Label"), "設定");
    EXPECT_EQ(rs::testing::LogProblems(log), "");
}

TEST_F(OptionsScreen, EveryLabelFitsItsPlaceInEveryLanguage) {
    ASSERT_TRUE(Load("TitleScreen"));
    // Widths are measured with real glyphs, so without the font the comparison below would say
    // nothing about the fit.
    ASSERT_TRUE(host.ui().fonts().available()) << "Noto Sans CJK is needed (Debian package fonts-noto-cjk)";
    Play(0.5f);
    Find("Canvas/Menu/Options").GetComponent<rs::Button>()->Press();
    Play(0.4f);
    auto& options = *Find("Canvas/OptionsMenu").GetComponent<OptionsSetter>();
    std::vector<rs::Text*> labels;
    Find("Canvas/OptionsMenu").GetComponentsInChildren(labels);
    // The button that opens the screen lies outside the options menu, so its label is added by
    // hand.
    labels.push_back(Find("Canvas/Menu/Options/Label").GetComponent<rs::Text>());
    for (int language = 0; language < 4; ++language) {
        options.languageToggles[static_cast<std::size_t>(language)]->OnSubmit();
        // Confirms that toggle order and language numbers match, so a failure below names the
        // right language.
        ASSERT_EQ(static_cast<int>(LocalizationSystem::language), language);
        for (rs::Text* label : labels) {
            // The text has just changed, so the layout is brought up to date before its lines are
            // read.
            ASSERT_TRUE(label->UpdateLayout(1.0f));
            // Wrapped text could pass the width check line by line and still overflow in height,
            // so exactly one line is demanded; this also guarantees that lines[0] exists.
            ASSERT_EQ(label->layout().lines.size(), 1u) << label->text;
            EXPECT_LE(label->layout().lines[0].width, label->screenRect().width)
                << "language " << language << ": \"" << label->text << "\" on " << label->entity().name();
        }
    }
}

}  // namespace
