// The pause switch: plain and timed pauses, measured in real time while the time scale is 0.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/testing/TestWorld.h"
#include "game/core/Minipause.h"
#include "game/core/PauseController.h"

namespace {

using corvid::Core::Minipause;
using corvid::Core::PauseController;

// The timeline test adds this step up to 3.0 and finds its actions and checks by exact float key,
// so a step with rounding error, such as 0.1f, could pass a key by and silently skip its entry.
constexpr float kFrame = 0.25f;  // exact in binary, so the real-time clock lands on whole checkpoints

class PauseControllerTest : public ::testing::Test {
protected:
    rs::testing::TestWorld world;
    PauseController* pause = nullptr;
    void SetUp() override {
        // The flag is static and outlives any one controller. Setting it before the component is
        // created lets the first test tell a real reset from a flag that was false anyway.
        PauseController::isPaused = true;  // left over from the battle before
        pause = world.Create("PauseSwitch")->AddComponent<PauseController>();
    }
};

TEST_F(PauseControllerTest, CreationRegistersTheSwitchAndClearsIsPaused) {
    EXPECT_EQ(PauseController::SharedInstance.get(), pause);
    EXPECT_FALSE(PauseController::isPaused);
    rs::Destroy(&pause->entity());
    world.Step();
    EXPECT_EQ(PauseController::SharedInstance.get(), nullptr);
}

TEST_F(PauseControllerTest, PausesAreNotCounted) {
    pause->Pause();
    pause->Pause();
    EXPECT_EQ(rs::Time::timeScale(), 0);
    EXPECT_TRUE(PauseController::isPaused);
    // One unpause against two pauses: a switch that counted them would still hold the time scale
    // at 0 here.
    pause->UnPause();
    EXPECT_EQ(rs::Time::timeScale(), 1);
    EXPECT_FALSE(PauseController::isPaused);
}

// A timeline in real seconds: at each moment the actions run, then the time scale is checked. Frames are
// kFrame long and the time scale is 0 for most of it, so only the real-time clock moves.
struct Timeline {
    const char* what;
    // Several actions may share a moment; a multimap keeps equal keys in the order they were
    // listed, so in the first case the menu pauses before the timed pause is asked for.
    std::multimap<float, std::function<void(PauseController&)>> actions;
    // Expected scale by moment; 0 also means that isPaused must be true. Moments without an entry
    // run unchecked.
    std::map<float, float> timeScale;
    // One log line is expected for each timed pause and none for a plain one, so the case with a
    // menu and one timed pause expects 1.
    std::size_t pauseLines;
    // In the second case time runs from 0.5 to 1.0 s and from 2.0 to 3.0 s, which gives 0.5 + 1.0
    // = 1.5.
    double scaledSeconds;  ///< scaled time that passed by the end (3 s of real time)
};

TEST(TimedPauseTest, EndsInRealTime) {
    const auto menu = [](PauseController& p) { p.Pause(); };
    const auto closeMenu = [](PauseController& p) { p.UnPause(); };
    // The inner lambda is stored in the table and called long after this one has returned, so it
    // must hold its own copy of the seconds.
    const auto timed = [](float seconds) { return [seconds](PauseController& p) { p.Pause(seconds); }; };
    // In the last case the request at 0.25 s ends the pause at 1.25 s. The menu opened at 1.5 s
    // must still be paused at 2.0 s, when the replaced request would have ended.
    const Timeline cases[] = {
        {"ends after its real time although a menu paused first and is still open",
         {{0.0f, menu}, {0.0f, timed(2)}},
         {{0.25f, 0}, {1.75f, 0}, {2.0f, 1}, {3.0f, 1}},
         1,
         1.0},
        {"closing a menu resumes at once; the end of the timed pause unpauses again",
         {{0.0f, timed(2)}, {0.5f, closeMenu}, {1.0f, menu}},
         {{0.25f, 0}, {0.5f, 1}, {1.0f, 0}, {1.75f, 0}, {2.0f, 1}},
         1,
         1.5},
        {"a second timed pause replaces the first",
         {{0.0f, timed(2)}, {1.5f, timed(1)}},
         {{1.75f, 0}, {2.0f, 0}, {2.25f, 0}, {2.5f, 1}},
         2,
         0.5},
        {"a timed pause asked for before the first update is still replaced, and ends nothing later",
         {{0.0f, timed(2)}, {0.25f, timed(1)}, {1.5f, menu}},
         {{1.0f, 0}, {1.25f, 1}, {1.5f, 0}, {2.0f, 0}, {3.0f, 0}},
         2,
         0.25},
    };
    for (const Timeline& c : cases) {
        rs::testing::TestWorld run;
        auto* p = run.Create("PauseSwitch")->AddComponent<PauseController>();
        const double start = rs::Time::unscaledTime();
        for (float at = 0; at <= 3.0f; at += kFrame) {
            // The frame runs before the actions and checks of its moment, so a pause due to end at
            // 2.0 s has to be over in the check at 2.0 s. Actions at 0 run before any frame.
            if (at > 0) run.Step(1, kFrame);
            ASSERT_DOUBLE_EQ(rs::Time::unscaledTime() - start, at);
            auto [from, to] = c.actions.equal_range(at);
            for (auto it = from; it != to; ++it) it->second(*p);
            if (auto check = c.timeScale.find(at); check != c.timeScale.end()) {
                EXPECT_EQ(rs::Time::timeScale(), check->second) << c.what << ", at " << at << " s";
                EXPECT_EQ(PauseController::isPaused, check->second == 0) << c.what << ", at " << at << " s";
            }
        }
        EXPECT_EQ(run.log().CountOf("暂停4"), c.pauseLines) << c.what;
        EXPECT_TRUE(run.log().Contains(rs::LogLevel::Info, "暂停4")) << c.what;
        EXPECT_FALSE(p->pauseCoroutine) << c.what << ": the finished pause clears its handle";
        // No start value is subtracted here, unlike for the real-time clock, so this relies on
        // scaled time standing at 0 when each run begins.
        EXPECT_DOUBLE_EQ(rs::Time::time(), c.scaledSeconds) << c.what << ": scaled time runs only while unpaused";
    }
}

TEST_F(PauseControllerTest, MinipauseAsksTheSwitchForATimedPause) {
    auto* minipause = world.Create("HitStop")->AddComponent<Minipause>();
    minipause->Pause(0.5f);
    EXPECT_EQ(rs::Time::timeScale(), 0);
    EXPECT_TRUE(rs::Component::IsRunning(pause->pauseCoroutine));
    // Two frames of 0.25 s make up the 0.5 s asked for.
    world.Step(2, kFrame);
    EXPECT_EQ(rs::Time::timeScale(), 1);
    EXPECT_EQ(world.log().CountOf("暂停4"), 1u);
}

TEST_F(PauseControllerTest, MinipauseWithoutASwitchWarnsAndLeavesTheGameRunning) {
    // The fixture has already made a switch, so the case without one is set up by destroying it
    // and running a frame.
    rs::Destroy(&pause->entity());
    world.Step();
    auto* minipause = world.Create("HitStop")->AddComponent<Minipause>();
    minipause->Pause(0.5f);
    EXPECT_EQ(rs::Time::timeScale(), 1);
    EXPECT_TRUE(world.log().Contains(rs::LogLevel::Warning, "no PauseController")) << world.log().Text();
}

}  // namespace
