/*
 * Feeds a pooled template into the scene on a repeating timer. Init registers the template and
 * keeps the pool pointer; Update then depends on that pointer, the player and the template, and
 * does nothing while one is missing.
 */
#include "game/runes/SpawnerRune.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "game/audio/SoundEffectSO.h"
#include "game/player/PlayerController.h"
#include "game/shared/ObjectPooler.h"
#include "game/world/Spawn.h"

namespace corvid::RuneSystem {
namespace {
const rs::Reflect<SpawnerRune> kSpawnerRune =
    rs::Reflect<SpawnerRune>("SpawnerRune")
        .Base<Rune>()
        .Field("spawnPrefab", &SpawnerRune::spawnPrefab)
        .Field("cooldownReductionPerLevel", &SpawnerRune::cooldownReductionPerLevel)
        .Field("baseCooldown", &SpawnerRune::baseCooldown)
        .Field("soundFX", &SpawnerRune::soundFX);
constexpr int kSpawnCopies = 10;
}  // namespace

void SpawnerRune::Init() {
    OP = ObjectPooler::SharedInstance;
    if (OP && spawnPrefab) OP->AddObject(spawnPrefab->name(), spawnPrefab.get(), kSpawnCopies, true);
}

float SpawnerRune::Cooldown() const {
    // With baseCooldown 10, a reduction of 0.5 and level 4, the base is 10 - 2 = 8 seconds before
    // the stat is applied.
    const float base = baseCooldown - cooldownReductionPerLevel * static_cast<float>(level);
    const Player::PlayerController* p = player.get();
    return p ? p->stats[StatType::SummonAttackSpeed].ModifyInverse(base) : base;
}

void SpawnerRune::Update() {
    if (!player || !OP || !spawnPrefab) return;
    _timer += rs::Time::deltaTime();
    const float cooldown = Cooldown();
    if (_timer <= cooldown) return;
    // Subtracting keeps the overshoot, so the rhythm doesn't drift: a timer of 8.03 against a
    // cooldown of 8 restarts at 0.03. It happens before the pool is asked, so an empty pool still
    // uses up the turn.
    _timer -= cooldown;
    rs::Entity* copy = OP->GetPooledObject(spawnPrefab->name());
    if (!copy) return;
    // Position and player are set before activation, so whatever runs on enabling already finds
    // them.
    copy->transform().SetPosition(entity().transform().position());
    if (auto* spawn = copy->GetComponent<Spawn>()) spawn->player = player.get();
    copy->SetActive(true);
    if (soundFX) soundFX->Play();
}

}  // namespace corvid::RuneSystem
