/*
 * Destroys its entity after a wait run as a coroutine. A new DestroyAfter call stops the pending
 * wait, so the latest call decides the time.
 */
#include "game/ui/SoundLifetime.h"

#include "engine/core/Runtime.h"

namespace corvid::Audio {

void SoundLifetime::DestroyAfter(float seconds) {
    StopCoroutine(_routine);
    // Written as a negation so that a NaN also destroys at once.
    if (!(seconds > 0)) {
        rs::Destroy(&entity());
        return;
    }
    _routine = StartCoroutine(DestroyCR(seconds));
    if (!_routine) rs::Destroy(&entity());  // an inactive entity cannot wait: remove it now
}

rs::Coroutine SoundLifetime::DestroyCR(float seconds) {
    co_await rs::WaitForSecondsRealtime{seconds};
    rs::Destroy(&entity());
}

}  // namespace corvid::Audio
