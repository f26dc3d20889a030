/*
 * Builds what the render tests stand on: a temporary folder, a tiny atlas painted with SDL and
 * described by a JSON index, and a world with a camera on a black background. The fixture's
 * constructor writes the atlas into its own folder and loads it at once, so a test can add sprites
 * by name, step the world and compare pixels.
 */
#include "RenderFixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

namespace rs::testing {
namespace {

// A page of 16x16 cells; a cell with alpha 0 gets a soft white dot instead of a fill.
void WritePage(const std::filesystem::path& file, int width, const std::vector<SDL_Color>& cells) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, 16, 32, SDL_PIXELFORMAT_RGBA32);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        SDL_Rect r{static_cast<int>(i) * 16, 0, 16, 16};
        if (cells[i].a != 0) {
            SDL_FillRect(s, &r, SDL_MapRGBA(s->format, cells[i].r, cells[i].g, cells[i].b, cells[i].a));
            continue;
        }
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const float d = std::hypot(x - 7.5f, y - 7.5f) / 8.0f;
                // Alpha is full up to a third of the 8 pixel radius and falls evenly to 0 at its
                // end. Pixel (13, 7) has d of about 0.69 and gets alpha 118; the corner (0, 0) has
                // d of about 1.33 and is clamped to 0.
                const auto a = static_cast<Uint8>(255 * std::clamp(1.5f - 1.5f * d, 0.0f, 1.0f));
                SDL_Rect px{r.x + x, y, 1, 1};
                SDL_FillRect(s, &px, SDL_MapRGBA(s->format, 255, 255, 255, a));
            }
        }
    }
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

nlohmann::json Entry(const std::string& name, const std::string& atlas, int x) {
    return {{"name", name},
            {"atlas", atlas},
            {"x", x},
            {"y", 0},
            {"w", 16},
            {"h", 16},
            {"pivot", {{"x", 0.5}, {"y", 0.5}}},
            {"size", {{"w", 1}, {"h", 1}}}};
}

}  // namespace

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    // The process id keeps test programs running side by side apart, and the counter keeps folders
    // within one process apart.
    _path = std::filesystem::temp_directory_path() /
            ("rs_render_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(_path);
}

TempFolder::~TempFolder() {
    // With an error code, a file that cannot be removed does not make remove_all throw out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

std::filesystem::path WriteTestAtlas(const std::filesystem::path& folder) {
    // The order of the cells has to match the x offsets in the index below: cell 3 is white and
    // starts at 3 * 16 = 48. The last cell has alpha 0 and so becomes the dot.
    WritePage(folder / "atlas_0.png", 80,
              {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}, {0, 0, 0, 0}});
    WritePage(folder / "atlas_1.png", 16, {{255, 255, 0, 255}});
    nlohmann::json index = {{"pixelsPerUnit", 16},
                            {"atlases",
                             {{{"file", "atlas_0.png"}, {"width", 80}, {"height", 16}},
                              {{"file", "atlas_1.png"}, {"width", 16}, {"height", 16}}}},
                            {"sprites",
                             {Entry("test/red", "atlas_0.png", 0), Entry("test/green", "atlas_0.png", 16),
                              Entry("test/blue", "atlas_0.png", 32), Entry("test/white", "atlas_0.png", 48),
                              Entry("test/dot", "atlas_0.png", 64), Entry("test/yellow", "atlas_1.png", 0)}},
                            {"animations", {{"test/cycle", {"test/red", "test/green", "test/blue"}}}}};
    const auto path = folder / "atlas.json";
    std::ofstream(path) << index.dump(1);
    return path;
}

RenderFixture::RenderFixture(RenderMode mode)
    : render(world.runtime(), RenderSettings{.mode = mode, .width = 320, .height = 180}) {
    // The members are built in the order of the header, so the folder and the world exist before
    // the render system needs them. EXPECT is used because gtest's ASSERT macros return from the
    // function, which a constructor does not allow.
    EXPECT_TRUE(render.LoadAtlas(WriteTestAtlas(folder.path()))) << world.log().Text();
    Entity* e = world.Create("Camera");
    camera = e->AddComponent<Camera>();
    // Size is half the height of the view: 180 pixels over 9 units make 20 pixels per unit.
    camera->orthographicSize = 4.5f;
    camera->backgroundColor = {0, 0, 0, 1};
}

SpriteRenderer* RenderFixture::AddSprite(const std::string& sprite, Vec2 position, int layer, int order) {
    Entity* e = world.Create(sprite);
    e->transform().SetPosition({position, 0});
    auto* r = e->AddComponent<SpriteRenderer>();
    r->SetSprite(sprite);
    r->sortingLayer = layer;
    r->sortingOrder = order;
    return r;
}

::testing::AssertionResult ColorNear(Color actual, Color expected) {
    // 0.02 is about 5 steps of an 8-bit channel, which leaves room for rounding. Alpha is not
    // compared.
    auto near = [](float a, float b) { return std::abs(a - b) <= 0.02f; };
    if (near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "colour (" << actual.r << ", " << actual.g << ", " << actual.b
                                         << ") is not (" << expected.r << ", " << expected.g << ", " << expected.b
                                         << ")";
}

}  // namespace rs::testing
