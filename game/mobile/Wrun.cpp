#include "game/mobile/Wrun.h"

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "game/core/PauseController.h"

namespace {
const rs::Reflect<Wrun> kWrun = rs::Reflect<Wrun>("Wrun").Field("dTime", &Wrun::dTime);
}  // namespace

void Wrun::Update() {
    aTime += rs::Time::unscaledDeltaTime();
    if (aTime <= dTime) return;
    // The game runs again, unless the battle's own pause (a menu, the level-up offer) still holds: a box closed
    // over the level-up menu must not set the battle going behind it.
    const bool battlePaused = corvid::Core::PauseController::SharedInstance && corvid::Core::PauseController::isPaused;
    rs::Time::setTimeScale(battlePaused ? 0.0f : 1.0f);
    SetEnabled(false);
    rs::Destroy(&entity());
}
