#pragma once
// An egg that hatches a summon: the summon stays hidden for `secondsToHatch` seconds, the egg flashes three
// times 0.2 s apart, then it bursts (particles, sound), the summon appears and the egg is gone.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace rs {
class ParticleEmitter;
}

namespace corvid {

class FlashSprite;
class Summon;
namespace Audio {
struct SoundEffectSO;
}

class SummonEgg : public rs::Component {
public:
    rs::Ref<Summon> summon;
    rs::Ref<rs::ParticleEmitter> hatchParticles;
    rs::Ref<FlashSprite> hatchFlasher;
    Audio::SoundEffectSO* soundFX = nullptr;
    float secondsToHatch = 1;

protected:
    void Start() override;

private:
    rs::Coroutine HatchCR();
};

}  // namespace corvid
