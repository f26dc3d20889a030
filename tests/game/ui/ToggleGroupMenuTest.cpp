/*
 * Exercises a choice menu made of a toggle group, a description label and two sounds, from the
 * pointer press to the stored preference. The fixture loads the strings, and each test builds a
 * ChoiceScreen, feeds it pointer or submit events, and reads back toggles, label, sounds,
 * preferences and confirmations. A press previews a choice and a completed click makes it current,
 * while confirming is a separate step through the confirm button or a further submit. Preferences
 * outlive a ChoiceScreen, so a second screen can start from what the first one stored.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/PlayerInput.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationSystem.h"
#include "game/ui/GalleryChoiceDescription.h"
#include "game/ui/GalleryChoiceEntry.h"
#include "game/ui/GalleryChoiceMenu.h"
#include "game/ui/PointerDetector.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/TempDataDir.h"

namespace corvid::UI {
namespace {

// The menu stores its index under this key, the tests read and write the same key, and the warning
// about a bad stored index is expected to contain it.
constexpr const char* kKey = "GalleryLastChoice";

/// One loadout-like screen: three choices in a row with a description label, hover and click sounds (each
/// play sounds on an active "Sound" entity, which NewSounds counts).
class ChoiceScreen {
public:
    // With an empty scheme no PlayerInput is created and the menu's playerInput stays unset. With
    // a name, a PlayerInput starting in that control scheme is handed to the menu.
    explicit ChoiceScreen(bool remember, const std::string& scheme = "") {
        ui.SetScreenSize(1280, 720);
        world.runtime().AddSystem(ui);
        events = world.Create("EventSystem")->AddComponent<rs::EventSystem>();
        canvasEntity = world.Create("Canvas");
        canvasEntity->AddComponent<rs::Canvas>()->matchWidthOrHeight = 0;
        for (int i = 0; i < 3; ++i) {
            // These are keys into the table the fixture loads, so a ChoiceScreen needs that table
            // first; the label's text then tells which choice is shown.
            choices[i].nameStringID = "choice_" + std::to_string(i);
        }
        hover.name = "hover";
        click.name = "click";
        // Hover and click share one clip of 10 samples at a rate of 100, which lasts 0.1 seconds.
        hover.clips = click.clips = {rs::AudioClip::FromSamples("c", std::vector<float>(10, 0.1f), 1, 100)};

        rs::Entity* groupEntity = world.Create("Group");
        group = groupEntity->AddComponent<rs::ToggleGroup>();
        rs::Entity* descEntity = Rect("Description", 0, 0, 600, 100);
        label = descEntity->AddComponent<rs::Text>();
        auto* desc = descEntity->AddComponent<GalleryChoiceDescription>();
        desc->nameTMP = label;

        menu = world.Create("Menu")->AddComponent<GalleryChoiceMenu>();
        for (int i = 0; i < 3; ++i) {
            rs::Entity* e = Rect("Choice", 100 + 200.0f * static_cast<float>(i), 300, 150, 150);
            e->AddComponent<rs::Image>();
            toggles[i] = e->AddComponent<rs::Toggle>();
            toggles[i]->SetGroup(group);
            e->AddComponent<PointerDetector>();
            e->AddComponent<GalleryChoiceEntry>()->SetData(&choices[i]);
            menu->toggles.emplace_back(toggles[i]);
        }
        menu->toggleGroup = group;
        menu->descriptionObj = descEntity;
        menu->hoverSFX = &hover;
        menu->clickSFX = &click;
        menu->saveLastSelectionToPlayerPrefs = remember;
        menu->playerPrefsKey = kKey;
        if (!scheme.empty()) {
            rs::Entity* pe = world.Create("PlayerInput");
            // Inactive until the actions and the scheme are set, so that the component finds both
            // when it comes alive.
            pe->SetActive(false);
            auto* input = pe->AddComponent<rs::PlayerInput>();
            input->actions =
                rs::InputActionAsset::Load(std::string(RUNESIEGE_SOURCE_DIR) + "/assets/data/input/GameInput.json");
            input->defaultControlScheme = scheme;
            pe->SetActive(true);
            menu->playerInput = input;
        }
        menu->ConfirmEvent.AddListener(rs::Event<GalleryChoiceMenu*, GalleryChoice*>::Handler::BindLambda(
            &confirmed, [c = &confirmed](GalleryChoiceMenu*, GalleryChoice* d) { c->push_back(d); }));
        // These steps let the menu start and take its first choice, after all its fields and
        // listeners are in place.
        world.Step(2);
        // The baseline is zero and not the current number of sounds, so a sound made during
        // start-up would show up in the first NewSounds call. That is how the tests prove that the
        // starting choice is silent.
        sounds = 0;
    }
    /// Sounds started since the last call (each play makes a "Sound" entity active).
    int NewSounds() {
        int n = 0;
        for (rs::Entity* e : world.runtime().activeScene()->GetRootEntities()) {
            n += e->name() == "Sound" && e->activeSelf();
        }
        // This is a difference between two totals of active sounds, so it is right only while no
        // earlier sound has ended. If one ended and another started between two calls, the result
        // would be 0. The tests therefore count before stepping the world further.
        const int fresh = n - sounds;
        sounds = n;
        return fresh;
    }
    // The body runs before the members are destroyed, so the runtime lets go of the UI system
    // while both still exist.
    ~ChoiceScreen() { world.runtime().RemoveSystem(ui); }
    rs::Entity* Rect(const char* name, float x, float y, float w, float h) {
        rs::Entity* e = world.Create(name, canvasEntity);
        auto* rt = e->AddComponent<rs::RectTransform>();
        // With anchors and pivot at (0, 0), anchoredPosition is the lower-left corner of the
        // rectangle, measured from the lower-left corner of its parent.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {x, y};
        rt->sizeDelta = {w, h};
        return e;
    }
    // Layout coordinates count y upwards and pointer coordinates count it downwards on a screen
    // 720 high, so a layout y of 375 becomes 345.
    static rs::Vec2 Screen(float x, float y) { return {x, 720 - y}; }
    // Choices start at x = 100, 300 and 500 and are 150 wide and high from y = 300, so their
    // centres are at x = 175, 375 and 575 with y = 375.
    rs::Vec2 ChoiceCentre(int i) const { return Screen(175 + 200.0f * static_cast<float>(i), 375); }
    std::vector<bool> States() const { return {toggles[0]->isOn, toggles[1]->isOn, toggles[2]->isOn}; }

    rs::UiSystem ui;
    rs::testing::TestWorld world;
    rs::EventSystem* events = nullptr;
    rs::Entity* canvasEntity = nullptr;
    GalleryChoice choices[3];
    Audio::SoundEffectSO hover, click;
    rs::ToggleGroup* group = nullptr;
    rs::Text* label = nullptr;
    GalleryChoiceMenu* menu = nullptr;
    rs::Toggle* toggles[3] = {};
    std::vector<GalleryChoice*> confirmed;
    int sounds = 0;
};

class ToggleGroupMenuTest : public ::testing::Test {
protected:
    ToggleGroupMenuTest() {
        LocalizationSystem::InitFromText(
            "\"key\",\"en\",\"jp\",\"ch\",\"br\"\n"
            "\"choice_0\",\"Ash\",\"アッシュ\",\"灰烬\",\"Cinza\"\n"
            "\"choice_1\",\"Wick\",\"ウィック\",\"烛芯\",\"Pavio\"\n"
            "\"choice_2\",\"Ember\",\"エンバー\",\"余烬\",\"Brasa\"\n");
    }
    ~ToggleGroupMenuTest() override { LocalizationSystem::Reset(); }
    rs::testing::TempDataDir dir;
};

TEST_F(ToggleGroupMenuTest, ChangingTheChoiceClicksOnceStoresItAndConfirmsNothing) {
    ChoiceScreen s(true);
    EXPECT_EQ(s.States(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(s.label->text, "Ash");
    EXPECT_EQ(s.NewSounds(), 0);  // the starting choice is silent

    // Pressing and releasing on the same choice makes a full click, which is what moves the group
    // from the first toggle to the third.
    s.events->PointerDown(0, s.ChoiceCentre(2));
    s.events->PointerUp(0, s.ChoiceCentre(2));
    EXPECT_EQ(s.States(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(s.label->text, "Ember");
    EXPECT_EQ(rs::Preferences::GetInt(kKey, -1), 2);
    EXPECT_EQ(s.NewSounds(), 2);  // the hover sound on the press, one click sound on the change
    EXPECT_TRUE(s.confirmed.empty());
    EXPECT_EQ(s.menu->currentIndex(), 2);
}

TEST_F(ToggleGroupMenuTest, APressPreviewsWithoutChoosingUntilItClicks) {
    ChoiceScreen s(false);
    s.events->PointerDown(0, s.ChoiceCentre(1));
    EXPECT_EQ(s.label->text, "Wick");
    EXPECT_EQ(s.NewSounds(), 1);  // hover sound only
    EXPECT_EQ(s.States(), (std::vector<bool>{true, false, false}));
    // Adding 300 in pointer coordinates moves down the screen: from 345 to 645, or y = 75 in the
    // layout. The choices begin at y = 300, so the release lands on none of them and no click
    // follows.
    s.events->PointerMove(0, s.ChoiceCentre(0) + rs::Vec2{0, 300});  // slides off and lets go elsewhere
    s.events->PointerUp(0, s.ChoiceCentre(0) + rs::Vec2{0, 300});
    EXPECT_EQ(s.States(), (std::vector<bool>{true, false, false}));
    // Leaving ends the preview, and the label goes back to the choice that is still current.
    s.menu->OnPointerExit();
    EXPECT_EQ(s.label->text, "Ash");
    EXPECT_FALSE(rs::Preferences::HasKey(kKey));  // a menu that does not remember stores nothing
}

TEST_F(ToggleGroupMenuTest, RemembersTheChoiceAcrossAReloadWithoutAClick) {
    {
        ChoiceScreen first(true);
        // The toggle is switched from code, without any pointer event, and the change still has to
        // be stored. The inner scope then destroys this screen before the next one is built.
        first.toggles[2]->SetIsOn(true);
    }
    ChoiceScreen again(true);
    EXPECT_EQ(again.States(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(again.label->text, "Ember");
    EXPECT_EQ(again.menu->currentIndex(), 2);
    EXPECT_EQ(again.NewSounds(), 0);
    // The pointer belongs to the new screen's own choices: what is remembered is the index, which
    // is looked up again among the new toggles.
    EXPECT_EQ(again.menu->toggledData(), &again.choices[2]);
}

TEST_F(ToggleGroupMenuTest, ARememberedChoiceOutsideTheTogglesStartsAtTheFirst) {
    // With three toggles the valid indexes are 0 to 2, so 3 is the first one past the end, 7 lies
    // further out and -1 lies below the range.
    for (int stored : {3, 7, -1}) {
        rs::Preferences::SetInt(kKey, stored);
        ChoiceScreen s(true);
        EXPECT_EQ(s.States(), (std::vector<bool>{true, false, false})) << stored;
        EXPECT_EQ(s.label->text, "Ash") << stored;
        EXPECT_EQ(s.menu->currentIndex(), 0) << stored;
        EXPECT_TRUE(s.world.log().Contains(rs::LogLevel::Warning, kKey)) << stored;
    }
}

TEST_F(ToggleGroupMenuTest, SubmitOnTheCurrentChoiceConfirmsOnlyWithTheGamepadScheme) {
    struct Case {
        const char* scheme;
        std::size_t confirms;
    };
    for (const Case& c : {Case{"Gamepad", 1}, Case{"Keyboard&Mouse", 0}}) {
        ChoiceScreen s(false, c.scheme);
        ASSERT_EQ(s.menu->playerInput->currentControlScheme(), c.scheme);
        // The first choice is current at this point, so selecting the second toggle only moves the
        // focus and the submit that follows is a real change.
        s.events->SetSelected(&s.toggles[1]->entity());
        s.events->Submit();  // chooses the second: a change, not a confirmation
        EXPECT_TRUE(s.confirmed.empty()) << c.scheme;
        s.world.Step();
        s.events->Submit();  // again, on the choice that is now current
        ASSERT_EQ(s.confirmed.size(), c.confirms) << c.scheme;
        // The element is read only where a confirmation is expected, since the list is empty in
        // the keyboard case.
        if (c.confirms) {
            EXPECT_EQ(s.confirmed[0], &s.choices[1]);
        }
        // The second submit must not switch the current toggle off, whether or not it confirms.
        EXPECT_EQ(s.States(), (std::vector<bool>{false, true, false})) << c.scheme;
    }
}

TEST_F(ToggleGroupMenuTest, SetDataFillsAChoiceAndTheConfirmButtonSendsTheCurrentOne) {
    ChoiceScreen s(false);
    GalleryChoice other;
    other.nameStringID = "choice_1";
    // Replacing the data of the current entry has to refresh the label within the call, since no
    // step runs before the check.
    s.menu->SetData(0, &other);
    EXPECT_EQ(s.label->text, "Wick");  // entry 0 is current, and now holds the other item
    // This screen was built without a PlayerInput, so the confirm button has to work without a
    // control scheme. The listener receives the replaced item and not the one given at set-up.
    s.menu->OnConfirmClicked();
    ASSERT_EQ(s.confirmed.size(), 1u);
    EXPECT_EQ(s.confirmed[0], &other);
}

}  // namespace
}  // namespace corvid::UI
