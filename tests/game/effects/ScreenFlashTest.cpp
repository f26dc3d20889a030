// The full-screen flash: shown and hidden a number of times, 0.05 s of real time each way, also while the game
// is paused; a request during a flash only stops it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/testing/TestWorld.h"
#include "game/effects/ScreenFlash.h"

namespace corvid {
namespace {

/// The flash overlay's panel, recording when it is shown and hidden (real time).
class FlashPanel : public UI::Panel {
public:
    bool shown = false;
    std::vector<double> shows, hides;
    void Show() override {
        shown = true;
        shows.push_back(rs::Time::unscaledTime());
    }
    void Hide() override {
        shown = false;
        hides.push_back(rs::Time::unscaledTime());
    }
};

constexpr float kFrame = 1.0f / 256;

class ScreenFlashTest : public ::testing::Test {
protected:
    rs::testing::TestWorld world;
    FlashPanel* panel = nullptr;
    ScreenFlash* flash = nullptr;

    ScreenFlashTest() {
        panel = world.Create("FlashPanel")->AddComponent<FlashPanel>();
        flash = world.Create("ScreenFlash")->AddComponent<ScreenFlash>();
        flash->flashPanel = panel;
    }
    ~ScreenFlashTest() override { rs::Time::setTimeScale(1); }
};

TEST_F(ScreenFlashTest, ThreeFlashesOfPointOhFiveSecondsEachWayWhilePaused) {
    rs::Time::setTimeScale(0);
    world.Step(1, 0.05f);
    flash->Flash(3);
    // Frames of exactly 0.05 s of real time: each wait ends with the next frame.
    const bool shown[] = {true, false, true, false, true, false};
    for (int n = 0; n < 6; ++n) {
        EXPECT_EQ(panel->shown, shown[n]) << "after " << n << " frames";
        EXPECT_TRUE(flash->isFlashing()) << n;
        world.Step(1, 0.05f);
    }
    EXPECT_FALSE(flash->isFlashing()) << "0.3 s: done, and forgotten";
    EXPECT_EQ(panel->shows.size(), 3u);
    EXPECT_EQ(panel->hides.size(), 3u);
}

TEST_F(ScreenFlashTest, AtAnyFrameRateEachWayLastsPointOhFiveSecondsToTheFrame) {
    rs::Time::setTimeScale(0);
    world.Step(1, kFrame);
    const double start = rs::Time::unscaledTime();
    flash->Flash(3);
    while (flash->isFlashing() && rs::Time::unscaledTime() - start < 1) world.Step(1, kFrame);
    ASSERT_EQ(panel->shows.size(), 3u);
    ASSERT_EQ(panel->hides.size(), 3u);
    // Each wait ends with the first frame at or past its 0.05 s: at most one frame late, and the lateness adds up.
    for (int i = 0; i < 3; ++i) {
        const double show = panel->shows[i] - start, hide = panel->hides[i] - start;
        EXPECT_GE(show, 0.1 * i - 1e-6) << i;
        EXPECT_LE(show, 0.1 * i + 2 * i * kFrame) << i;
        EXPECT_GE(hide, 0.1 * i + 0.05 - 1e-6) << i;
        EXPECT_LE(hide, 0.1 * i + 0.05 + (2 * i + 1) * kFrame) << i;
    }
    const double end = rs::Time::unscaledTime() - start;
    EXPECT_GE(end, 0.3 - 1e-6);
    EXPECT_LE(end, 0.3 + 6 * kFrame);
    EXPECT_FALSE(panel->shown);
}

TEST_F(ScreenFlashTest, ARequestDuringAFlashOnlyStopsIt) {
    flash->Flash(3);
    world.StepSeconds(0.02f, kFrame);
    ASSERT_TRUE(panel->shown);
    flash->Flash(3);
    EXPECT_FALSE(flash->isFlashing());
    world.StepSeconds(0.5f, kFrame);
    EXPECT_TRUE(panel->shown) << "the panel stays as the stopped flash left it";
    EXPECT_EQ(panel->shows.size(), 1u);
    EXPECT_TRUE(panel->hides.empty());
    flash->Flash(1);  // nothing runs now: a new flash starts
    EXPECT_TRUE(flash->isFlashing());
    world.StepSeconds(0.11f, kFrame);
    EXPECT_FALSE(flash->isFlashing());
    EXPECT_FALSE(panel->shown);
}

TEST_F(ScreenFlashTest, DeactivationStopsTheFlash) {
    flash->Flash(2);
    flash->entity().SetActive(false);
    EXPECT_FALSE(flash->isFlashing());
    flash->Flash(2);  // an inactive flasher starts nothing
    EXPECT_FALSE(flash->isFlashing());
    EXPECT_EQ(world.log().Count(rs::LogLevel::Warning), 0u) << world.log().Text();
}

}  // namespace
}  // namespace corvid
