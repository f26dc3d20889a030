/*
 * Runs a camera shaker as a system of a test world and watches how far the camera strays from its
 * resting place. The fixture registers the shaker and gives it the camera, so each world step also
 * advances the shake. The tests check strength, duration, the exact return to rest, and two pieces
 * of global state, the time scale and the shaker's on/off switch, which have to be put back for
 * later tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Time.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/CameraShaker.h"

namespace rs {
namespace {

class CameraShakerTest : public ::testing::Test {
protected:
    testing::TestWorld world;
    CameraShaker shaker;
    Entity* camera = nullptr;
    const Vec3 rest{2, 3, -10};

    CameraShakerTest() {
        world.runtime().AddSystem(shaker);
        camera = world.Create("Camera");
        camera->transform().SetLocalPosition(rest);
        shaker.SetCamera(camera);
    }
    // The switch is static and outlives the fixture. Restoring it here also covers a test that
    // ends early while it is off.
    ~CameraShakerTest() override { CameraShaker::SetEnabled(true); }

    /// Steps `seconds` in frames of 1/100 s; returns the largest offset and turn seen.
    std::pair<float, float> Watch(float seconds) {
        float most = 0, turn = 0;
        // Adding 0.01 repeatedly drifts in floating point; the small margin keeps the drift from
        // adding a frame. Watch(0.05f) steps five times.
        for (float t = 0; t < seconds - 1e-4f; t += 0.01f) {
            world.Step(1, 0.01f);
            most = std::max(most, (camera->transform().localPosition() - rest).Length());
            turn = std::max(turn, std::fabs(camera->transform().localRotation()));
        }
        return {most, turn};
    }
};

TEST_F(CameraShakerTest, PresetsShakeWithinTheirStrengthForTheirTimeAndSettleAtRest) {
    struct Case {
        const char* name;
        void (*start)(CameraShaker&);
        float seconds;
    };
    const Case cases[] = {
        {"short", [](CameraShaker& s) { s.ShortShake2D(0.5f, 4, 25, 5); }, 5.0f / 25},
        {"explosion", [](CameraShaker& s) { s.ExplosionShake2D(0.5f, 4, 0.5f); }, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.start(shaker);
        // Watching stops 0.02 s before the end, so the shake must still be running; the next 0.05
        // s carry it past the end. For the short preset that is 0.18 s and then 0.23 s of 0.2 s.
        const auto [most, turn] = Watch(c.seconds - 0.02f);
        EXPECT_TRUE(shaker.isShaking());
        EXPECT_GT(most, 0.1f);
        // The strength limits each of the two axes separately, so the offset can reach the corner
        // of the square: 0.5 * sqrt(2) = 0.71.
        EXPECT_LE(most, 0.5f * std::sqrt(2.0f) + 1e-4f);
        EXPECT_GT(turn, 0.5f);
        EXPECT_LE(turn, 4 + 1e-4f);
        Watch(0.05f);
        EXPECT_FALSE(shaker.isShaking());
        // Exact equality is intended: any remainder would add up over repeated shakes.
        EXPECT_EQ(camera->transform().localPosition(), rest);
        EXPECT_EQ(camera->transform().localRotation(), 0);
    }
}

TEST_F(CameraShakerTest, RunsOnRealTimeWhilePaused) {
    // With scaled time stopped, only real time can end the shake: it is still running after 0.3 s
    // of its 0.5 s and over after 0.6 s.
    Time::setTimeScale(0);
    shaker.ExplosionShake2D(1, 0, 0.5f);
    Watch(0.3f);
    EXPECT_TRUE(shaker.isShaking());
    Watch(0.3f);
    EXPECT_FALSE(shaker.isShaking());
    Time::setTimeScale(1);
}

TEST_F(CameraShakerTest, GlobalSwitchStopsAndRefusesShakes) {
    shaker.ShortShake2D(1, 5);
    Watch(0.03f);
    CameraShaker::SetEnabled(false);
    // No step lies between the switch and these checks, so switching off must itself end the shake
    // and put the camera back.
    EXPECT_FALSE(shaker.isShaking());
    EXPECT_EQ(camera->transform().localPosition(), rest);
    shaker.ExplosionShake2D(1, 5);
    Watch(0.1f);
    EXPECT_FALSE(shaker.isShaking());
    EXPECT_EQ(camera->transform().localPosition(), rest);
    CameraShaker::SetEnabled(true);
    shaker.ExplosionShake2D(1, 5);
    EXPECT_TRUE(shaker.isShaking());
}

}  // namespace
}  // namespace rs
