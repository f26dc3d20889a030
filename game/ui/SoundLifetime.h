#pragma once
// Removes a short-lived sound entity once its clip has been heard. The wait runs in real time, like the sound
// itself, so a sound started just before a pause is not left behind.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace corvid::Audio {

class SoundLifetime : public rs::Component {
public:
    /// Destroys this entity after `seconds` of real time (at once for 0 or less).
    void DestroyAfter(float seconds);

private:
    rs::Coroutine DestroyCR(float seconds);
    rs::CoroutineHandle _routine;
};

}  // namespace corvid::Audio
