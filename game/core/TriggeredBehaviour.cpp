/*
 * Runs Prepare before Listen, so the first trigger finds what acting needs.
 */
#include "game/core/TriggeredBehaviour.h"

namespace corvid::Core {

void TriggeredBehaviour::Start() {
    Prepare();
    Listen();
}

void TriggeredBehaviour::OnDestroy() { StopListening(); }

}  // namespace corvid::Core
