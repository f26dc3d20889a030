#pragma once
// The run timer of the battle: counts scaled time (pauses do not count) up to the map's limit, and in every frame
// in which it stands at the limit announces "GameTimer.TimeLimitNotification" until it is stopped.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/world/TimeLimitTarget.h"

namespace corvid {

class GameTimer : public rs::Component, public TimeLimitTarget {
public:
    static inline const std::string TimeLimitNotification = "GameTimer.TimeLimitNotification";
    /// The battle's timer, set on creation.
    static inline rs::Ref<GameTimer> SharedInstance;

    /// The battle's length in seconds; set from the map before the first update.
    float timeLimit = -1;
    /// Seconds counted so far.
    float timer = 0;

    void SetTimeLimit(float seconds) override { timeLimit = seconds; }
    /// Stops counting for good.
    void Stop() { _isPlaying = false; }
    bool isPlaying() const { return _isPlaying; }
    /// The time counted, "mm:ss" (whole minutes and seconds, at least two digits each).
    std::string TimeToString() const;
    /// The time left before the limit, in the same form.
    std::string TimeRemainingToString() const;
    /// The form of both: 125.3 s is "02:05".
    static std::string Format(float seconds);

protected:
    void Awake() override;

private:
    void Update() override;
    bool _isPlaying = true;
};

}  // namespace corvid
