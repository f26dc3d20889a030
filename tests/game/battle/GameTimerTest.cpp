// The run timer: scaled time only, the limit announced in every frame at the limit until it stops, and the
// "mm:ss" texts of the end screen and the HUD.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/testing/TestWorld.h"
#include "game/battle/GameTimer.h"
#include "game/core/NotificationExtensions.h"

using corvid::GameTimer;

TEST(GameTimer, TextsAreWholeMinutesAndSeconds) {
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {{125.3f, "02:05"}, {59.0f, "00:59"}, {59.2f, "00:59"},
                 {0, "00:00"},      {600, "10:00"},   {554.5f, "09:14"}};
    for (const Case& c : cases) EXPECT_EQ(GameTimer::Format(c.seconds), c.text) << c.seconds;
    GameTimer t;
    t.timeLimit = 600;
    t.timer = 45.5f;
    EXPECT_EQ(t.TimeRemainingToString(), "09:14");
}

TEST(GameTimer, CountsScaledTimeAndAnnouncesTheLimitEveryFrameUntilStopped) {
    rs::testing::TestWorld world;
    auto* timer = world.Create("Timer")->AddComponent<GameTimer>();
    timer->timeLimit = 1.0f;
    int posts = 0;
    struct Counter {
        int* n;
        void On(const NotificationArg&, const NotificationArg&) { ++*n; }
    } counter{&posts};
    const auto handler = NotificationHandler::Bind(&counter, &Counter::On);
    AddObserver(&counter, handler, GameTimer::TimeLimitNotification);

    world.Step(30, 0.02f);  // 0.6 s
    rs::Time::setTimeScale(0);
    world.Step(100, 0.02f);  // paused: not counted
    EXPECT_NEAR(timer->timer, 0.6f, 1e-4);
    rs::Time::setTimeScale(1);
    world.Step(19, 0.02f);  // 0.98 s
    EXPECT_EQ(posts, 0);
    world.Step(3, 0.02f);  // reaches the limit and stays there
    EXPECT_EQ(posts, 2);
    EXPECT_FLOAT_EQ(timer->timer, 1.0f);
    timer->Stop();
    world.Step(5, 0.02f);
    EXPECT_EQ(posts, 2);
    EXPECT_EQ(GameTimer::SharedInstance.get(), timer);
    RemoveObserver(&counter, handler, GameTimer::TimeLimitNotification);
}
