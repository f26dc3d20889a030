/*
 * Plays a timed hatching that ends with the egg replaced by its summon. Start hides the summon and
 * launches HatchCR, which waits, flashes and bursts, then shows the summon and switches the egg
 * off. A missing reference skips only its own step, so the sequence still runs to its end.
 */
#include "game/elements/SummonEgg.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "engine/render/ParticleEmitter.h"
#include "game/audio/SoundEffectSO.h"
#include "game/effects/FlashSprite.h"
#include "game/elements/Summon.h"

namespace corvid {
namespace {
const rs::Reflect<SummonEgg> kSummonEgg = rs::Reflect<SummonEgg>("SummonEgg")
                                              .Field("summon", &SummonEgg::summon)
                                              .Field("hatchParticles", &SummonEgg::hatchParticles)
                                              .Field("hatchFlasher", &SummonEgg::hatchFlasher)
                                              .Field("soundFX", &SummonEgg::soundFX)
                                              .Field("secondsToHatch", &SummonEgg::secondsToHatch);
}  // namespace

void SummonEgg::Start() {
    if (Summon* s = summon.get()) s->entity().SetActive(false);
    StartCoroutine(HatchCR());
}

rs::Coroutine SummonEgg::HatchCR() {
    co_await rs::WaitForSeconds{secondsToHatch};
    for (int i = 0; i < 3; ++i) {
        if (FlashSprite* flash = hatchFlasher.get()) flash->Flash();
        // The pause follows the last flash too, so the summon appears about secondsToHatch + 0.6
        // seconds after Start: 1.6 with the default of 1.
        co_await rs::WaitForSeconds{0.2f};
    }
    if (rs::ParticleEmitter* particles = hatchParticles.get()) particles->Play();
    if (soundFX) soundFX->Play();
    if (Summon* s = summon.get()) s->entity().SetActive(true);
    // This hides everything below the egg as well, so the summon must not be placed under it.
    entity().SetActive(false);
}

}  // namespace corvid
