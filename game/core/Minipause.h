#pragma once
// A short pause that scenes bind to events (a hit stop, for instance): it asks the battle's pause switch for a
// timed pause.
#include "engine/core/Component.h"

namespace corvid::Core {

class Minipause : public rs::Component {
public:
    /// Pauses the game for `duration` seconds of real time through PauseController::SharedInstance. Without a
    /// pause switch in the scene it logs a warning and does nothing.
    void Pause(float duration);
};

}  // namespace corvid::Core
