/*
 * Kills its own enemy after a delay and flashes it until then. Use starts two independent routines
 * on the enemy: FuseCR for the death and, if a flasher is found, FlashCR for the warning.
 */
#include "game/world/AISuicideSpecial.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "game/audio/SoundEffectSO.h"
#include "game/shared/Health.h"
#include "game/world/AIComponent.h"
#include "game/world/FlashTarget.h"

namespace corvid::AISpecials {
namespace {
const rs::Reflect<AISuicideSpecial> kAISuicideSpecial = rs::Reflect<AISuicideSpecial>("AISuicideSpecial")
                                                            .Base<AISpecial>()
                                                            .Field("timeToActivate", &AISuicideSpecial::timeToActivate)
                                                            .Field("soundFX", &AISuicideSpecial::soundFX);

// The dynamic_cast also matches classes derived from FlashTarget; the first match among the
// entity's own components wins, and children are not searched.
FlashTarget* FindFlasher(const rs::Entity& e) {
    for (const auto& c : e.components()) {
        if (auto* f = dynamic_cast<FlashTarget*>(c.get())) return f;
    }
    return nullptr;
}
}  // namespace

void AISuicideSpecial::Use(AIComponent& ai, rs::Entity&) {
    Health* health = ai.GetComponent<Health>();
    // Tested before anything starts, so without Health there is no sound or flash.
    if (!health) {
        rs::Log::Warning("AI is missing health component: " + ai.entity().name());
        return;
    }
    ai.StartCoroutine(FuseCR(health));
    if (soundFX) soundFX->Play();
    if (FindFlasher(ai.entity())) ai.StartCoroutine(FlashCR(&ai));
}

rs::Coroutine AISuicideSpecial::FuseCR(rs::Ref<Health> health) {
    co_await rs::WaitForSeconds{timeToActivate};
    if (Health* h = health.get()) h->AutoKill();
}

rs::Coroutine AISuicideSpecial::FlashCR(AIComponent* ai) {
    // With the default 1 s this is 0.8, and the counter steps by 0.1 while 0.2 s pass. At 0.2 s or
    // less the loop never runs and nothing flashes.
    const float flashTime = timeToActivate - kFlashInterval;
    // The counter grows by half the interval per flash, so flashing lasts at most twice flashTime.
    for (float counter = 0; counter < flashTime; counter += kFlashInterval / 2) {
        if (FlashTarget* flasher = FindFlasher(ai->entity())) flasher->Flash();
        co_await rs::WaitForSeconds{kFlashInterval};
    }
}

}  // namespace corvid::AISpecials
