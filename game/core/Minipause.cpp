/*
 * Passes a pause request on to the shared pause switch, which is looked up afresh on each call.
 */
#include "game/core/Minipause.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "game/core/PauseController.h"

namespace corvid::Core {
namespace {
// Registers Pause by name for scenes to bind.
const rs::Reflect<Minipause> kMinipause = rs::Reflect<Minipause>("Minipause").Method("Pause", &Minipause::Pause);
}  // namespace

void Minipause::Pause(float duration) {
    PauseController* pauseController = PauseController::SharedInstance.get();
    if (!pauseController) {
        // The entity's path tells which scene object asked for the pause.
        rs::Log::Warning("Minipause on \"" + entity().Path() +
                         "\": there is no PauseController in the scene, so the pause is skipped.");
        return;
    }
    pauseController->Pause(duration);
}

}  // namespace corvid::Core
