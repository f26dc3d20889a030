/*
 * Has the enemy's Spawner release minions in timed waves. Use looks the Spawner up once, and
 * SpawnCR holds it by Ref across its waits.
 */
#include "game/world/AISpawnSpecial.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "engine/render/Animator.h"
#include "game/audio/SoundEffectSO.h"
#include "game/world/AIComponent.h"
#include "game/world/Spawner.h"

namespace corvid::AISpecials {
namespace {
const rs::Reflect<AISpawnSpecial> kAISpawnSpecial = rs::Reflect<AISpawnSpecial>("AISpawnSpecial")
                                                        .Base<AISpecial>()
                                                        .Field("soundFX", &AISpawnSpecial::soundFX)
                                                        .Field("spawnWinduptime", &AISpawnSpecial::spawnWinduptime)
                                                        .Field("numSpawns", &AISpawnSpecial::numSpawns);
}  // namespace

void AISpawnSpecial::Use(AIComponent& ai, rs::Entity&) {
    ai.StartCoroutine(SpawnCR(ai.GetComponentInChildren<Spawner>()));
    if (soundFX) soundFX->Play();
    if (rs::Animator* animator = ai.animator.get()) animator->SetTrigger("Special");
}

rs::Coroutine AISpawnSpecial::SpawnCR(rs::Ref<Spawner> spawner) {
    // The wait comes before each release: 3 spawns at 0.5 s come about 0.5, 1 and 1.5 s after use.
    // A count of zero or less releases nothing.
    for (int i = 0; i < numSpawns; ++i) {
        co_await rs::WaitForSeconds{spawnWinduptime};
        // Checked on every pass, as the Spawner may vanish between two releases.
        if (Spawner* s = spawner.get()) s->Spawn();
    }
}

}  // namespace corvid::AISpecials
