// The phone's screen in the real scenes: the HUD, the touch controls and the menus keep clear of a notch and
// rounded corners, and a graphics context lost while the app was in the background is rebuilt from the atlas.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/platform/SafeArea.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/LogProblems.h"
#include "tests/support/RealGame.h"

namespace corvid {
namespace {

constexpr rs::SafeInsets kNotch{.left = 96, .top = 24, .right = 48, .bottom = 32};

/// Every drawn image under `e` whose rectangle leaves the screen less `insets` (pixels, origin top-left).
void Outside(rs::Entity& e, rs::UiRect safe, const std::string& path, std::vector<std::string>& out) {
    if (!e.activeInHierarchy()) return;
    const std::string here = path + "/" + e.name();
    auto* image = e.GetComponent<rs::Image>();
    auto* rect = e.GetComponent<rs::RectTransform>();
    if (image && image->enabled() && rect) {
        const rs::UiRect r = rect->screenRect();
        const float slack = 1;
        if (r.x < safe.x - slack || r.y < safe.y - slack || r.xMax() > safe.xMax() + slack ||
            r.yMax() > safe.yMax() + slack) {
            out.push_back(here + " at " + std::to_string(r.x) + ", " + std::to_string(r.y) + " size " +
                          std::to_string(r.width) + " x " + std::to_string(r.height));
        }
    }
    for (rs::Entity* child : e.children()) Outside(*child, safe, here, out);
}

class PhoneScreen : public ::testing::Test, protected rs::testing::RealGame {
protected:
    // A phone's screen in landscape: wider than the 16:9 the interface was drawn for.
    PhoneScreen() : RealGame({.headless = true, .offscreenPicture = true, .width = 1600, .height = 720}) {}
    ~PhoneScreen() override { rs::SafeArea::Report({}); }

    rs::UiRect SafeRect() {
        const float w = static_cast<float>(host.render().outputWidth());
        const float h = static_cast<float>(host.render().outputHeight());
        return {static_cast<float>(kNotch.left), static_cast<float>(kNotch.top), w - kNotch.left - kNotch.right,
                h - kNotch.top - kNotch.bottom};
    }
    std::vector<std::string> OutsideOf(const char* root) {
        std::vector<std::string> out;
        rs::Entity* e = scene().Find(root);
        EXPECT_NE(e, nullptr) << root;
        if (e) Outside(*e, SafeRect(), "", out);
        return out;
    }
};

TEST_F(PhoneScreen, TheHudSticksAndMenusKeepClearOfTheNotch) {
    rs::SafeArea::Report(kNotch);
    ASSERT_TRUE(Load("Battle"));
    Play(2.5f);  // the HUD is shown once the battle starts
    // The crosshair and the magazine beside it follow the aim wherever it points; the sticks' touch areas are
    // drawn clear, and they too stay inside.
    for (const char* root :
         {"TouchControls/MoveJoystick", "TouchControls/AimJoystick", "TouchControls/PauseButton", "HUD/Hud"}) {
        EXPECT_EQ(OutsideOf(root), std::vector<std::string>{}) << root;
    }
    rs::Entity* pause = scene().Find("TouchControls/PauseButton");
    ASSERT_NE(pause, nullptr);
    const rs::UiRect button = pause->GetComponent<rs::RectTransform>()->screenRect();
    EXPECT_GE(button.y, kNotch.top) << "the pause button sits below the notch";
    EXPECT_EQ(rs::testing::LogProblems(log), "");
}

TEST_F(PhoneScreen, TheTitleMenusKeepClearOfTheNotch) {
    rs::SafeArea::Report(kNotch);
    ASSERT_TRUE(Load("TitleScreen"));
    Play(1.5f);
    EXPECT_EQ(OutsideOf("Canvas/Menu"), std::vector<std::string>{});
}

/// A sample of the picture: every 8th pixel of every 8th row.
std::vector<std::uint32_t> Sample(rs::RenderSystem& render) {
    std::vector<std::uint32_t> px;
    for (int y = 0; y < render.outputHeight(); y += 8) {
        for (int x = 0; x < render.outputWidth(); x += 8) {
            const rs::Color c = render.PixelAt(x, y);
            px.push_back(static_cast<std::uint32_t>(c.r * 255) << 16 | static_cast<std::uint32_t>(c.g * 255) << 8 |
                         static_cast<std::uint32_t>(c.b * 255));
        }
    }
    return px;
}

TEST_F(PhoneScreen, ALostGraphicsContextIsRebuiltFromTheAtlas) {
    ASSERT_TRUE(Load("Battle"));
    Play(2.5f);
    rs::RenderSystem& render = host.render();
    render.RenderFrame();
    const std::vector<std::uint32_t> before = Sample(render);

    std::vector<SDL_Texture*> old;
    for (int id = 1; render.texture(id); ++id) old.push_back(render.texture(id));
    ASSERT_GT(old.size(), 3u) << "the built-in textures and at least one atlas page";

    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    host.input().Feed(reset);
    for (std::size_t i = 0; i < old.size(); ++i) {
        const int id = static_cast<int>(i) + 1;
        ASSERT_NE(render.texture(id), nullptr) << "texture " << id;
        EXPECT_NE(render.texture(id), old[i]) << "texture " << id << " was made again";
    }
    render.RenderFrame();
    EXPECT_EQ(Sample(render), before) << "the same picture, sprites and text alike";
    EXPECT_TRUE(log.Contains("graphics device was reset"));
    EXPECT_EQ(rs::testing::LogProblems(log), "");
}

}  // namespace
}  // namespace corvid
