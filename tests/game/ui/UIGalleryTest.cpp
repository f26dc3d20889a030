/*
 * Runs the UIGallery scene with live interface and tween systems, steers it with gamepad-style
 * events, and checks what the components then show. The fixture joins renderer, interface, tweens
 * and JSON scene source to one test world, so loading a scene and stepping the world moves them
 * together. The single test is one long session: panel state, selection, language and the saved
 * choice each build on the steps before, so its blocks cannot be reordered freely.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/JsonSceneSource.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Resources.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSpriteLibrary.h"
#include "engine/ui/UiSystem.h"
#include "game/localization/LocalizationSystem.h"
#include "game/ui/GalleryChoiceMenu.h"
#include "game/ui/Panel.h"
#include "tests/support/TempDataDir.h"

namespace corvid::UI {
namespace {

/// The interface gallery as the game runs it: the scene file with the atlas, the interface and the tweens.
/// Set RUNESIEGE_GALLERY_SHOT=FILE.png to keep a picture of it.
class UIGalleryTest : public ::testing::Test {
protected:
    UIGalleryTest() : render(world.runtime(), rs::RenderSettings{}) {
        render.LoadAtlas(rs::Resources::BakedRoot() / "art" / "atlas.json");
        ui.SetScreenSize(1280, 720);
        world.runtime().AddSystem(ui);
        world.runtime().AddSystem(tweens);
        world.runtime().SetSceneSource(&scenes);
    }
    // The systems are declared after the world and so die before it; they are removed here so the
    // runtime does not keep references to destroyed objects. The textures go while the renderer
    // that owns them still exists.
    ~UIGalleryTest() override {
        world.runtime().RemoveSystem(tweens);
        world.runtime().RemoveSystem(ui);
        ui.ReleaseTextures(render.sdlRenderer());
        rs::UiSpriteLibrary::Clear();
        LocalizationSystem::Reset();
    }
    rs::Entity* Find(const std::string& path) { return world.runtime().activeScene()->Find(path); }
    void Shoot(const std::string& suffix) {
        const char* file = std::getenv("RUNESIEGE_GALLERY_SHOT");
        if (!file) return;
        std::string path = file;
        // The suffix goes in front of the extension: shot.png with _jp becomes shot_jp.png. The
        // path needs a dot, because insert throws when rfind finds none.
        if (!suffix.empty()) path.insert(path.rfind('.'), suffix);
        render.RenderFrame();
        // The interface is drawn after the frame so that it lies on top of the scene in the
        // picture.
        ui.Draw(render.sdlRenderer(), render.outputWidth(), render.outputHeight());
        EXPECT_TRUE(render.SaveScreenshot(path));
    }

    rs::testing::TempDataDir dir;
    rs::testing::TestWorld world;
    rs::RenderSystem render;
    rs::UiSystem ui;
    rs::TweenSystem tweens;
    rs::JsonSceneSource scenes;
};

TEST_F(UIGalleryTest, LoadsCleanlyShowsItsPanelAndRemembersTheChoice) {
    ASSERT_TRUE(world.runtime().LoadSceneNow("UIGallery"));
    world.StepSeconds(1.2f);
    EXPECT_EQ(world.log().Count(rs::LogLevel::Error), 0u);
    EXPECT_EQ(world.log().Count(rs::LogLevel::Warning), 0u);
    // The counts above give only a number; this loop puts the text of each offending line into the
    // failure report.
    for (const auto& line : world.log().lines()) {
        if (line.level != rs::LogLevel::Info) ADD_FAILURE() << line.text;
    }

    auto* side = Find("Canvas/SidePanel")->GetComponent<Panel>();
    EXPECT_TRUE(side->interactable());  // shown by its AutoShowPanel
    auto* menu = Find("Canvas/Choices")->GetComponent<GalleryChoiceMenu>();
    ASSERT_NE(menu->toggledData(), nullptr);
    EXPECT_EQ(Find("Canvas/Choices/Description/Name")->GetComponent<rs::Text>()->text, "火焰");  // first start: Chinese
    Shoot("");

    // Gamepad navigation: down the button column, then press the Japanese button.
    rs::EventSystem* events = rs::EventSystem::current();
    EXPECT_EQ(events->currentSelected(), Find("Canvas/Buttons/ShowPanel"));
    events->Navigate(rs::MoveDirection::Down);
    EXPECT_EQ(events->currentSelected(), Find("Canvas/Buttons/HidePanel"));
    events->Submit();
    world.StepSeconds(0.6f);
    EXPECT_FALSE(side->interactable());
    for (int i = 0; i < 2; ++i) events->Navigate(rs::MoveDirection::Down);
    EXPECT_EQ(events->currentSelected(), Find("Canvas/Buttons/LangJP"));
    events->Submit();
    EXPECT_EQ(Find("Canvas/Title")->GetComponent<rs::Text>()->text,
              LocalizationSystem::GetLocalizedValue("gallery_title"));
    EXPECT_EQ(Find("Canvas/Choices/Description/Name")->GetComponent<rs::Text>()->text, "炎");

    // Choose the third card; the choice is kept under the menu's key.
    events->SetSelected(Find("Canvas/Choices/Thunder"));
    world.Step();
    // The index counts from zero, so the third card is 2. Selecting the card was enough, without a
    // Submit, and the default of -1 tells a missing key from a stored one.
    EXPECT_EQ(rs::Preferences::GetInt("UIGallery.Choice", -1), 2);
    events->SetSelected(Find("Canvas/Buttons/ShowPanel"));
    events->Submit();
    world.StepSeconds(0.6f);
    Shoot("_jp");
    EXPECT_EQ(world.log().Count(rs::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace corvid::UI
