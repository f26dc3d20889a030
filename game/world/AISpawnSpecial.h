#pragma once
// Releases minions: numSpawns times, after spawnWinduptime seconds each, the first Spawner on the enemy (or its
// descendants) sends out its minions. The sound and the animator trigger "Special" come at once.
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "game/world/AISpecial.h"

namespace corvid::Audio {
struct SoundEffectSO;
}

namespace corvid {
class Spawner;
}

namespace corvid::AISpecials {

class AISpawnSpecial : public AISpecial {
public:
    /// Played when the special is used; may be none.
    Audio::SoundEffectSO* soundFX = nullptr;
    /// Seconds before each release.
    float spawnWinduptime = 0.5f;
    /// Releases per use.
    int numSpawns = 1;

    /// Starts the release routine on the enemy; without a Spawner it only waits.
    void Use(AIComponent& ai, rs::Entity& target) override;

private:
    rs::Coroutine SpawnCR(rs::Ref<Spawner> spawner);
};

}  // namespace corvid::AISpecials
