/*
 * Checks what the sprite renderer puts on screen by placing sprites in a small test world,
 * stepping it, and then reading back either pixels or the counters of the last frame. A step has
 * to come between a change and its check, because the picture and the counters describe the last
 * frame drawn. The pixel tests cover placement, sorting, materials, transforms and culling. The
 * batching tests need no pixels and look only at draw calls and the sorted batch list.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace rs::testing {
namespace {

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1}, kBlack{0, 0, 0, 1};

class SpriteDrawing : public RenderFixture {};

// The picture is 320x180 at 20 pixels per unit: world (0, 0) is pixel (160, 90).
TEST_F(SpriteDrawing, SpritesLandWhereTheirEntitiesAre) {
    AddSprite("test/red", {0, 0});
    AddSprite("test/green", {-3, 2});
    world.Step();
    EXPECT_TRUE(ColorNear(render.PixelAt(160, 90), kRed));
    EXPECT_TRUE(ColorNear(render.PixelAt(100, 50), kGreen));  // (-3, 2) → (100, 50)
    // Pixel (130, 90) is world (-1.5, 0), which neither unit sprite covers, so the background must
    // show.
    EXPECT_TRUE(ColorNear(render.PixelAt(130, 90), kBlack));
}

// Both sprites cover the centre pixel, so its colour tells which one was drawn last. The layer is
// compared first, then the order, and a tie goes to the sprite enabled later.
TEST_F(SpriteDrawing, SortingLayerThenOrderThenEnableOrderDecideWhatIsOnTop) {
    struct Case {
        const char* name;
        int layerA, orderA, layerB, orderB;
        Color top;  // A is red and enabled first, B is green
    } cases[] = {
        {"same layer and order: the later one", 0, 0, 0, 0, kGreen},
        {"higher order wins", 0, 5, 0, 1, kRed},
        {"higher layer beats order", 1, -100, 0, 100, kRed},
        {"negative orders", 0, -2, 0, -1, kGreen},
    };
    for (const Case& c : cases) {
        SpriteRenderer* a = AddSprite("test/red", {0, 0}, c.layerA, c.orderA);
        SpriteRenderer* b = AddSprite("test/green", {0, 0}, c.layerB, c.orderB);
        world.Step();
        EXPECT_TRUE(ColorNear(render.PixelAt(160, 90), c.top)) << c.name;
        // Both sprites must be gone before the next case, or they would still compete for the
        // centre pixel.
        Destroy(&a->entity());
        Destroy(&b->entity());
        world.Step();
    }
}

TEST_F(SpriteDrawing, DisabledRenderersAndInactiveEntitiesAreNotDrawn) {
    SpriteRenderer* r = AddSprite("test/red", {0, 0});
    r->SetEnabled(false);
    world.Step();
    EXPECT_TRUE(ColorNear(render.PixelAt(160, 90), kBlack));
    r->SetEnabled(true);
    world.Step();
    EXPECT_TRUE(ColorNear(render.PixelAt(160, 90), kRed));
    r->entity().SetActive(false);
    world.Step();
    // This checks the item count rather than the pixel: an inactive entity must not even enter the
    // render list.
    EXPECT_EQ(render.lastFrame().items, 0);
}

// For the normal material the tint multiplies the sprite's colour: blue (0, 0, 1) under tint (1,
// 1, 0.5) gives (0, 0, 0.5). With tint alpha 0 nothing of the sprite is left and the black
// background shows.
TEST_F(SpriteDrawing, MaterialsAndTint) {
    SpriteRenderer* r = AddSprite("test/blue", {0, 0});
    struct Case {
        Material material;
        Color tint;
        Color seen;
    } cases[] = {
        {Material::Normal, kWhite, kBlue},
        {Material::Normal, {1, 1, 0.5f, 1}, {0, 0, 0.5f, 1}},
        {Material::Flash, {1, 0, 0, 1}, kWhite},                              // a white silhouette whatever the tint
        {Material::Locked, kWhite, {29 / 255.f, 29 / 255.f, 29 / 255.f, 1}},  // blue's luminance
        {Material::Normal, {1, 1, 1, 0}, kBlack},                             // fully faded out
    };
    for (const Case& c : cases) {
        r->material = c.material;
        r->color = c.tint;
        world.Step();
        EXPECT_TRUE(ColorNear(render.PixelAt(160, 90), c.seen)) << static_cast<int>(c.material);
    }
}

TEST_F(SpriteDrawing, TheWhiteAndGreyPagesAreReadyWhenFirstDrawnAndForWhoeverKeptTheirTextures) {
    // The first frame ever drawn already shows a flashing sprite white.
    SpriteRenderer* r = AddSprite("test/blue", {0, 0});
    r->material = Material::Flash;
    world.Step();
    EXPECT_TRUE(ColorNear(render.PixelAt(160, 90), kWhite));

    // The interface keeps the grey texture it was handed at load: once a frame has been shown, that very
    // texture holds the grey page.
    SDL_Texture* grey = render.texture(r->sprite->textures[static_cast<int>(Material::Locked)]);
    ASSERT_NE(grey, nullptr);
    // The sprite goes back to its normal material, so the next frame does not draw with the grey
    // page. The texture pointer taken before that step must still hold it.
    r->material = Material::Normal;
    world.Step();
    SDL_Renderer* sdl = render.sdlRenderer();
    // Clearing to black first means the colour read below can come only from the copy, which
    // covers pixels 150 to 169 across and 80 to 99 down.
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    const Sprite& s = *r->sprite;
    const SDL_Rect from{s.x, s.y, s.w, s.h}, to{150, 80, 20, 20};
    SDL_RenderCopy(sdl, grey, &from, &to);
    EXPECT_TRUE(ColorNear(render.PixelAt(160, 90), {29 / 255.f, 29 / 255.f, 29 / 255.f, 1}));  // blue's luminance
}

TEST_F(SpriteDrawing, ScaleRotationAndPivotComeFromTheWorldTransform) {
    // A parent scaled 3 times and turned 45 degrees: the child's unit sprite covers a 3x3 diamond.
    Entity* parent = world.Create("Parent");
    parent->transform().SetLocalScale({3, 3, 1});
    parent->transform().SetLocalRotation(45);
    Entity* child = world.Create("Child", parent);
    child->AddComponent<SpriteRenderer>()->SetSprite("test/white");
    world.Step();
    // The two pixels tell a turned square from an upright one. The upright 3x3 square reaches 1.5
    // units each way, so it would miss (0, 2) and cover (1.4, 1.4); the diamond does the opposite,
    // since 1.4 + 1.4 is more than 2.12.
    EXPECT_TRUE(ColorNear(render.PixelAt(160, 90 - 40), kWhite));       // 2 units up: inside the diamond (tip 2.12)
    EXPECT_TRUE(ColorNear(render.PixelAt(160 + 28, 90 - 28), kBlack));  // 1.4 units along the diagonal: outside
    const WorldRect b = child->GetComponent<SpriteRenderer>()->bounds();
    // The bounds are an upright box around the turned sprite, so they reach half its diagonal, 1.5
    // * sqrt(2) = 2.12, and not half its side.
    EXPECT_NEAR(b.max.x, 1.5f * std::sqrt(2.0f), 1e-3);
}

TEST_F(SpriteDrawing, FlipMirrorsAboutThePivot) {
    SpriteRenderer* r = AddSprite("test/white", {0, 0});
    // The pivot is changed on a copy, so the sprite shared through the atlas keeps its own. The
    // renderer holds only a pointer to the copy, which therefore has to outlive both steps below.
    Sprite offCentre = *r->sprite;
    offCentre.pivot = {0, 0.5f};  // pivot on the left edge: the sprite extends to the right
    r->sprite = &offCentre;
    world.Step();
    EXPECT_TRUE(ColorNear(render.PixelAt(170, 90), kWhite));
    EXPECT_TRUE(ColorNear(render.PixelAt(150, 90), kBlack));
    // Unflipped, the sprite covers pixels 160 to 180; mirrored about its pivot it covers 140 to
    // 160. Mirroring about its own centre would leave it where it was.
    r->flipX = true;
    world.Step();
    EXPECT_TRUE(ColorNear(render.PixelAt(170, 90), kBlack));
    EXPECT_TRUE(ColorNear(render.PixelAt(150, 90), kWhite));
}

// The view is 16 by 9 units, so it ends at x = 8 and y = -4.5; one sprite lies beyond each of
// these edges.
TEST_F(SpriteDrawing, OffScreenSpritesAreCulled) {
    AddSprite("test/red", {0, 0});
    AddSprite("test/red", {30, 0});
    AddSprite("test/red", {0, -30});
    world.Step();
    EXPECT_EQ(render.lastFrame().items, 1);
    EXPECT_EQ(render.lastFrame().culled, 2);
}

// The cull test has to use the turned and scaled extent. At x = 8.6 an upright unit sprite would
// start at 8.1 and be out, but turned by 45 degrees it starts at 8.6 - 0.71 = 7.89. A scale of -3
// must reach as far as 3, hence the mirrored case.
TEST_F(SpriteDrawing, ASpriteWhoseCentreIsOffScreenIsDrawnWhileAnyCornerReachesIn) {
    // The right edge is world x = 8. Unit sprites, turned and scaled, just beyond it.
    struct Case {
        const char* what;
        float x, degrees, scale;
        bool drawn;
    } cases[] = {
        {"turned, a corner in", 8.6f, 45, 1, true},  // half its diagonal (0.71) reaches past the edge
        {"turned, every corner out", 8.8f, 45, 1, false},
        {"scaled, a corner in", 9.4f, 45, 3, true},  // three times as large: 2.1 units from its centre
        {"scaled, every corner out", 10.3f, 45, 3, false},
        {"mirrored scale, a corner in", 9.4f, 45, -3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteRenderer* r = AddSprite("test/red", {c.x, 0});
        r->transform().SetRotation(c.degrees);
        r->transform().SetLocalScale({c.scale, c.scale, 1});
        world.Step();
        EXPECT_EQ(render.lastFrame().items, c.drawn ? 1 : 0);
        EXPECT_EQ(render.lastFrame().culled, c.drawn ? 0 : 1);
        // Inactive sprites count neither as items nor as culled, so the exact counts of the next
        // case see only its own sprite.
        r->entity().SetActive(false);
    }
}

// Batching is the same with or without pixels, so the list-only mode is used.
class Batching : public RenderFixture {
protected:
    Batching() : RenderFixture(RenderMode::ListOnly) {}
};

// Red and blue alternate but share one atlas page and one material, so a change of sprite alone
// must not start a new draw call. The index gives the grid place: i = 37 lands at x = 7 - 5 = 2, y
// = 3 - 4 = -1.
TEST_F(Batching, OneDrawCallPerRunOfTheSameTextureAndMaterial) {
    for (int i = 0; i < 100; ++i) {
        AddSprite(i % 2 ? "test/red" : "test/blue", {static_cast<float>(i % 10) - 5, static_cast<float>(i / 10) - 4});
    }
    world.Step();
    EXPECT_EQ(render.lastFrame().items, 100);
    EXPECT_EQ(render.lastFrame().drawCalls, 1) << "100 sprites of one atlas page";
}

// A batch ends whenever the texture changes in draw order. Red and green share a page and yellow
// is on another, so orders 0, 1, 2, 3 give four runs, while orders 0, 1, 0, 1 sort into red,
// green, then yellow, yellow: two runs.
TEST_F(Batching, InterleavedPagesAndMaterialsBreakTheBatch) {
    struct Case {
        const char* name;
        int drawCalls;
        std::vector<std::pair<const char*, int>> sprites;  // name and order
    } cases[] = {
        {"pages alternate in draw order",
         4,
         {{"test/red", 0}, {"test/yellow", 1}, {"test/green", 2}, {"test/yellow", 3}}},
        {"the same pages sorted together",
         2,
         {{"test/red", 0}, {"test/yellow", 1}, {"test/green", 0}, {"test/yellow", 1}}},
        {"a missing sprite uses its own square", 3, {{"test/red", 0}, {"no/such", 1}, {"test/green", 2}}},
    };
    for (const Case& c : cases) {
        std::vector<Entity*> made;
        for (auto [name, order] : c.sprites) made.push_back(&AddSprite(name, {0, 0}, 0, order)->entity());
        world.Step();
        EXPECT_EQ(render.lastFrame().drawCalls, c.drawCalls) << c.name;
        for (Entity* e : made) Destroy(e);
        world.Step();
    }
    // Without the flash these two would share one batch, as they come from the same page.
    SpriteRenderer* a = AddSprite("test/red", {0, 0});
    AddSprite("test/green", {0, 0});
    a->material = Material::Flash;
    world.Step();
    EXPECT_EQ(render.lastFrame().drawCalls, 2) << "a flashing sprite is drawn from the white page";
}

// Sprites are added out of order and must come out as red, yellow, green. Red and green share a
// page, but merging them would draw green beneath yellow, so they stay in separate batches.
TEST_F(Batching, BatchesKeepTheSortedOrder) {
    AddSprite("test/yellow", {0, 0}, 0, 2);
    AddSprite("test/red", {0, 0}, 0, 1);
    AddSprite("test/green", {0, 0}, 0, 3);
    world.Step();
    const auto& batches = render.renderList().batches();
    ASSERT_EQ(batches.size(), 3u);
    const int page0 = render.FindSprite("test/red")->textures[0];
    const int page1 = render.FindSprite("test/yellow")->textures[0];
    EXPECT_EQ(batches[0].texture, page0);
    EXPECT_EQ(batches[1].texture, page1);
    EXPECT_EQ(batches[2].texture, page0);
}

}  // namespace
}  // namespace rs::testing
