// Sprite flashes, frame-by-frame sprite animations and colour strobing: their timings in scaled or real time,
// and what activation and deactivation do to them.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Image.h"
#include "game/effects/ColorStrobber.h"
#include "game/effects/FlashSprite.h"
#include "game/effects/SpriteFX.h"

namespace corvid {
namespace {

// Checks what a sprite or an image shows after a given number of frames, for three effects that
// change it over time. Durations are set to whole numbers of frames, so a change is expected on
// one particular frame and the checks sit on both sides of it. Flasher prepares the entity for
// most flash tests and runs one frame before handing it over; the other tests build their own
// entities, because the moment of activation or the lack of a renderer is what they are about.
constexpr float kSpriteFrame = 1.0f / 32;

class SpriteEffectsTest : public ::testing::Test {
protected:
    rs::testing::TestWorld world;
    // Renderers hold pointers into this array, so the tests tell the frames apart by address.
    rs::Sprite frames[3];

    SpriteEffectsTest() {
        frames[0].name = "a";
        frames[1].name = "b";
        frames[2].name = "c";
        world.Step(1, kSpriteFrame);
    }
    ~SpriteEffectsTest() override { rs::Time::setTimeScale(1); }

    /// A sprite renderer and a FlashSprite of 0.125 s on one entity.
    FlashSprite* Flasher(rs::Material original = rs::Material::Normal) {
        rs::Entity* e = world.Create("Enemy");
        auto* sr = e->AddComponent<rs::SpriteRenderer>();
        sr->sprite = &frames[0];
        sr->material = original;
        auto* f = e->AddComponent<FlashSprite>();
        f->duration = 0.125f;
        world.Step(1, kSpriteFrame);  // the renderer and its material are taken before the first update
        return f;
    }
    static rs::Material MaterialOf(const FlashSprite& f) { return f.GetComponent<rs::SpriteRenderer>()->material; }
};

TEST_F(SpriteEffectsTest, AFlashLastsItsDurationInScaledTime) {
    FlashSprite* f = Flasher(rs::Material::Locked);
    EXPECT_EQ(f->originalMaterial, rs::Material::Locked);
    f->Flash();
    EXPECT_EQ(MaterialOf(*f), rs::Material::Flash);
    // Three frames are 0.094 s, one short of the 0.125 s duration.
    world.Step(3, kSpriteFrame);
    EXPECT_EQ(MaterialOf(*f), rs::Material::Flash);
    rs::Time::setTimeScale(0);
    // Twenty frames are 0.625 s of real time, several times the duration, so a flash measured in
    // real time would be over by now.
    world.Step(20, kSpriteFrame);
    EXPECT_EQ(MaterialOf(*f), rs::Material::Flash) << "a paused game holds the flash";
    rs::Time::setTimeScale(1);
    world.Step(1, kSpriteFrame);  // 4 frames of scaled time: 0.125 s
    EXPECT_EQ(MaterialOf(*f), rs::Material::Locked);
    EXPECT_FALSE(f->isFlashing());
}

TEST_F(SpriteEffectsTest, AFlashDuringAFlashStartsTheDurationAgain) {
    FlashSprite* f = Flasher();
    f->Flash();
    world.Step(2, kSpriteFrame);
    f->Flash();
    world.Step(3, kSpriteFrame);
    EXPECT_EQ(MaterialOf(*f), rs::Material::Flash) << "0.156 s after the first flash, 0.094 after the second";
    // This is the fourth frame since the second request, which completes its 0.125 s.
    world.Step(1, kSpriteFrame);
    EXPECT_EQ(MaterialOf(*f), rs::Material::Normal);
}

TEST_F(SpriteEffectsTest, DeactivationPutsTheMaterialBackAtOnceAndAnInactiveSpriteDoesNotFlash) {
    FlashSprite* f = Flasher();
    f->Flash();
    f->entity().SetActive(false);
    EXPECT_EQ(MaterialOf(*f), rs::Material::Normal);
    f->Flash();
    EXPECT_EQ(MaterialOf(*f), rs::Material::Normal);
    f->entity().SetActive(true);
    // Ten frames are longer than a flash, so neither the interrupted request nor the one made
    // while inactive may come back to life after activation.
    world.Step(10, kSpriteFrame);
    EXPECT_EQ(MaterialOf(*f), rs::Material::Normal);
}

TEST_F(SpriteEffectsTest, AFlashAskedForBeforeTheFirstUpdateStillKnowsTheOriginalMaterial) {
    rs::Entity* e = world.Create("Egg");
    auto* sr = e->AddComponent<rs::SpriteRenderer>();
    // The material differs from the usual Normal, so falling back to a default would not pass for
    // remembering it.
    sr->material = rs::Material::Locked;
    auto* f = e->AddComponent<FlashSprite>();
    f->duration = 0.125f;
    // No frame has run since the component was added, so the flash itself must take note of the
    // material before replacing it. Otherwise it would later put back Flash.
    f->Flash();
    EXPECT_EQ(sr->material, rs::Material::Flash);
    world.Step(5, kSpriteFrame);
    EXPECT_EQ(sr->material, rs::Material::Locked);
}

TEST_F(SpriteEffectsTest, AFlashWithoutASpriteRendererDoesNothing) {
    auto* f = world.Create("Nothing")->AddComponent<FlashSprite>();
    world.Step(1, kSpriteFrame);
    f->Flash();
    world.Step(10, kSpriteFrame);
    EXPECT_FALSE(f->isFlashing());
    EXPECT_EQ(world.log().Count(rs::LogLevel::Warning), 0u) << world.log().Text();
}

TEST_F(SpriteEffectsTest, SpriteFXShowsEachFrameForItsTimeAndKeepsTheLastWithoutLoop) {
    rs::Entity* e = world.Create("Explosion");
    e->SetActive(false);
    auto* sr = e->AddComponent<rs::SpriteRenderer>();
    auto* fx = e->AddComponent<SpriteFX>();
    fx->sprites = {&frames[0], &frames[1], &frames[2]};
    // Each sprite stays for two frames, so the three of them take six.
    fx->secPerFrame = 2 * kSpriteFrame;
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "loop" : "once");
        fx->loop = loop;
        e->SetActive(true);
        // The index is the number of frames since activation. The two modes part at index 6, when
        // the last sprite has had its time: looping goes back to the first, otherwise the last one
        // stays.
        const rs::Sprite* expected[] = {&frames[0],
                                        &frames[0],
                                        &frames[1],
                                        &frames[1],
                                        &frames[2],
                                        &frames[2],
                                        loop ? &frames[0] : &frames[2],
                                        loop ? &frames[0] : &frames[2],
                                        loop ? &frames[1] : &frames[2]};
        for (int n = 0; n < 9; ++n) {
            // The check comes before the step, so the first sprite must be there on activation,
            // without waiting for a frame.
            EXPECT_EQ(sr->sprite, expected[n]) << "after " << n << " frames";
            world.Step(1, kSpriteFrame);
        }
        EXPECT_EQ(fx->isPlaying(), loop);
        e->SetActive(false);  // disabling stops it; enabling starts from the first frame
        EXPECT_FALSE(fx->isPlaying());
    }
}

TEST_F(SpriteEffectsTest, SpriteFXStopsWithItsComponentSwitch) {
    rs::Entity* e = world.Create("Sparkle");
    auto* sr = e->AddComponent<rs::SpriteRenderer>();
    auto* fx = e->AddComponent<SpriteFX>();
    // The entity is already active, so the component is switched off while its fields are filled,
    // and enabling it starts the animation with the full list.
    fx->SetEnabled(false);
    fx->sprites = {&frames[0], &frames[1]};
    fx->secPerFrame = kSpriteFrame;
    fx->loop = true;
    fx->SetEnabled(true);
    world.Step(1, kSpriteFrame);
    EXPECT_EQ(sr->sprite, &frames[1]);
    fx->SetEnabled(false);
    // Three steps is an odd number, so with two looping sprites of one frame each, an animation
    // still running would now show the first one.
    world.Step(3, kSpriteFrame);
    EXPECT_EQ(sr->sprite, &frames[1]);
}

TEST_F(SpriteEffectsTest, ColorStrobberCyclesInRealTimeFromTheFirstColourEachTimeItIsEnabled) {
    rs::Entity* e = world.Create("Title");
    e->SetActive(false);
    auto* image = e->AddComponent<rs::Image>();
    auto* strobe = e->AddComponent<ColorStrobber>();
    const rs::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    strobe->targetGraphic = image;
    strobe->strobeColors = {red, green, blue};
    strobe->timeBetweenColors = 2 * kSpriteFrame;
    rs::Time::setTimeScale(0);  // real time: strobes on a paused menu
    e->SetActive(true);
    // Each colour lasts two frames, so a round takes six and index 6 is red again.
    const rs::Color expected[] = {red, red, green, green, blue, blue, red, red, green};
    for (int n = 0; n < 9; ++n) {
        EXPECT_EQ(image->color, expected[n]) << "after " << n << " frames";
        world.Step(1, kSpriteFrame);
    }
    // After nine frames the strobe is on green, so red after switching off and on shows that it
    // began again and did not resume.
    e->SetActive(false);
    e->SetActive(true);
    EXPECT_EQ(image->color, red);
}

}  // namespace
}  // namespace corvid
