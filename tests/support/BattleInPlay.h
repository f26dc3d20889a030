#pragma once
// The shipped Battle scene in play, for tests that put enemies beside the player: loaded with a seed and played past
// its start-up routine into combat; enemies taken from the battle's own pools and set where a test wants them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/shared/ObjectPooler.h"
#include "game/world/AIComponent.h"
#include "game/world/BossSpawner.h"
#include "game/world/HordeSpawner.h"
#include "tests/support/RealGame.h"

namespace rs::testing {

/// Loads Battle with `seed` and plays 2 s (the start-up routine hands over to combat after 1.5 s); on success
/// `player` is the scene's player entity.
inline ::testing::AssertionResult StartBattle(RealGame& game, std::uint32_t seed, Entity*& player) {
    Random::Seed(seed);
    if (auto loaded = game.Load("Battle"); !loaded) return loaded;
    game.Play(2);
    if (Time::timeScale() != 1) return ::testing::AssertionFailure() << "still paused after the start-up routine";
    player = game.scene().Find("Player");
    if (!player) return ::testing::AssertionFailure() << "no Player in Battle";
    return ::testing::AssertionSuccess();
}

/// A copy from the battle's pool `tag` at `offset` from `near`, switched on; held still unless asked otherwise.
inline Entity* PlaceEnemy(const std::string& tag, const Entity& near, Vec2 offset, bool holdStill = true) {
    Entity* e = corvid::ObjectPooler::SharedInstance->GetPooledObject(tag);
    EXPECT_NE(e, nullptr) << tag;
    if (!e) return nullptr;
    const Vec3 p = near.transform().position();
    e->transform().SetPosition({p.x + offset.x, p.y + offset.y, 0});
    e->SetActive(true);
    if (holdStill) e->GetComponent<corvid::AIComponent>()->frozen = true;
    return e;
}

/// No horde, no boss and no enemy left: only the enemies a test places.
inline void QuietBattle(RealGame& game) {
    if (auto* horde = game.FindInScene<corvid::HordeSpawner>()) horde->SetEnabled(false);
    if (auto* boss = game.FindInScene<corvid::BossSpawner>()) boss->SetEnabled(false);
    for (const auto& [tag, copies] : corvid::ObjectPooler::SharedInstance->pooledObjectsDictionary) {
        if (tag.rfind("enemies/", 0) != 0 && tag.rfind("bosses/", 0) != 0) continue;
        for (const auto& e : copies) {
            if (e) e->SetActive(false);
        }
    }
}

}  // namespace rs::testing
