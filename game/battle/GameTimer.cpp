/*
 * Counts the run's time frame by frame, announces the limit once it is reached, and formats the
 * time counted or left for display.
 */
#include "game/battle/GameTimer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "game/core/NotificationExtensions.h"

namespace corvid {
namespace {
const rs::Reflect<GameTimer> kGameTimer =
    rs::Reflect<GameTimer>("GameTimer").Field("timeLimit", &GameTimer::timeLimit).Method("Stop", &GameTimer::Stop);
}  // namespace

void GameTimer::Awake() { SharedInstance = this; }

void GameTimer::Update() {
    if (!_isPlaying) return;
    timer += rs::Time::deltaTime();
    if (timer >= timeLimit) {
        PostNotification(this, TimeLimitNotification);
        // Held at the limit, so the time left reads "00:00" and the test above succeeds again in
        // the next frame, until Stop.
        timer = timeLimit;
    }
}

std::string GameTimer::Format(float seconds) {
    // A negative time shows as "00:00".
    if (seconds < 0) seconds = 0;
    // Minutes do not roll over into hours: 3725 s gives 62 and a rest of 5, so "62:05".
    const long minutes = static_cast<long>(std::floor(seconds / 60));
    const long rest = static_cast<long>(std::floor(std::fmod(seconds, 60.0f)));
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld", minutes, rest);
    return text;
}

std::string GameTimer::TimeToString() const { return Format(timer); }

std::string GameTimer::TimeRemainingToString() const { return Format(timeLimit - timer); }

}  // namespace corvid
