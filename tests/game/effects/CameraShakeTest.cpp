// The two camera-shake components: each asks the game's shaker for its preset with its own strengths, and the
// player's camera-shake option (the shaker's global switch) silences both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/CameraShaker.h"
#include "game/effects/ExplosionShake2D.h"
#include "game/effects/ShortShake2D.h"

namespace corvid {
namespace {

constexpr float kFrame = 1.0f / 200;

class CameraShakeTest : public ::testing::Test {
protected:
    rs::testing::TestWorld world;
    rs::CameraShaker shaker;
    rs::Entity* camera = nullptr;
    const rs::Vec3 rest{0, 0, -10};

    CameraShakeTest() {
        world.runtime().AddSystem(shaker);
        camera = world.Create("Camera");
        camera->transform().SetLocalPosition(rest);
        shaker.SetCamera(camera);
    }
    ~CameraShakeTest() override {
        rs::CameraShaker::SetEnabled(true);
        rs::Time::setTimeScale(1);
    }

    struct Seen {
        float seconds = 0;  ///< real time until the camera was back at rest
        float offset = 0;   ///< largest distance from rest
        float turn = 0;     ///< largest turn, degrees
    };
    /// Steps real time until the shake ends (at most 2 s) and reports what the camera did.
    Seen Watch() {
        Seen seen;
        while (shaker.isShaking() && seen.seconds < 2) {
            world.Step(1, kFrame);
            seen.seconds += kFrame;
            seen.offset = std::max(seen.offset, (camera->transform().localPosition() - rest).Length());
            seen.turn = std::max(seen.turn, std::fabs(camera->transform().localRotation()));
        }
        return seen;
    }
};

TEST_F(CameraShakeTest, EachComponentShakesWithItsPresetAndStrengths) {
    rs::Entity* e = world.Create("Explosive");
    auto* shortShake = e->AddComponent<ShortShake2D>();
    shortShake->positionStrength = 0.4f;
    shortShake->rotationStrength = 3;
    auto* explosion = e->AddComponent<ExplosionShake2D>();
    explosion->positionStrength = 0.8f;
    explosion->rotationStrength = 6;
    EXPECT_EQ(ShortShake2D::kFrequency, 25);
    EXPECT_EQ(ShortShake2D::kBounces, 5);
    EXPECT_EQ(ExplosionShake2D::kDuration, 0.5f);

    struct Case {
        const char* name;
        void (*shake)(rs::Entity&);
        float seconds;  ///< 5 bounces at 25 a second; half a second
        float strength, turn;
    };
    const Case cases[] = {
        {"short", [](rs::Entity& x) { x.GetComponent<ShortShake2D>()->Shake(); }, 5.0f / 25, 0.4f, 3},
        {"explosion", [](rs::Entity& x) { x.GetComponent<ExplosionShake2D>()->Shake(); }, 0.5f, 0.8f, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rs::Time::setTimeScale(0);  // the shakes run on real time
        c.shake(*e);
        EXPECT_TRUE(shaker.isShaking());
        const Seen seen = Watch();
        EXPECT_NEAR(seen.seconds, c.seconds, 2 * kFrame);
        EXPECT_GT(seen.offset, 0.5f * c.strength);
        EXPECT_LE(seen.offset, c.strength * std::sqrt(2.0f) + 1e-4f);
        EXPECT_GT(seen.turn, 0.5f * c.turn);
        EXPECT_LE(seen.turn, c.turn + 1e-4f);
        EXPECT_EQ(camera->transform().localPosition(), rest);
    }
}

TEST_F(CameraShakeTest, TheCameraShakeOptionSilencesBoth) {
    rs::Entity* e = world.Create("Explosive");
    auto* shortShake = e->AddComponent<ShortShake2D>();
    auto* explosion = e->AddComponent<ExplosionShake2D>();
    explosion->Shake();
    world.Step(5, kFrame);
    rs::CameraShaker::SetEnabled(false);
    EXPECT_FALSE(shaker.isShaking()) << "switching off stops a running shake";
    EXPECT_EQ(camera->transform().localPosition(), rest);
    shortShake->Shake();
    explosion->Shake();
    EXPECT_FALSE(shaker.isShaking());
    rs::CameraShaker::SetEnabled(true);
    shortShake->Shake();
    EXPECT_TRUE(shaker.isShaking());
}

TEST(CameraShakeWithoutShaker, DoesNothing) {
    rs::testing::TestWorld world;
    auto* shake = world.Create("Explosive")->AddComponent<ExplosionShake2D>();
    shake->Shake();
    world.Step(10);
    EXPECT_EQ(world.log().lines().size(), 0u) << world.log().Text();
}

}  // namespace
}  // namespace corvid
