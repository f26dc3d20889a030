/*
 * Listens for deaths and leaves a pooled patch for each element the dead entity carried. Start
 * fetches the shared systems, fills the pool and subscribes; OnDestroy takes the subscription
 * back. OnDeath decides whether and what to spread, and Release places the copy. A missing system,
 * pool or prefab switches off just the patches that depend on it.
 */
#include "game/runes/SpreadStatusRune.h"

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "game/core/NotificationExtensions.h"
#include "game/elements/BurnSystem.h"
#include "game/elements/FreezeSystem.h"
#include "game/shared/Health.h"
#include "game/shared/ObjectPooler.h"

namespace corvid::RuneSystem {
namespace {
const rs::Reflect<SpreadStatusRune> kSpreadStatusRune =
    rs::Reflect<SpreadStatusRune>("SpreadStatusRune")
        .Base<Rune>()
        .Field("spreadChancePerLevel", &SpreadStatusRune::spreadChancePerLevel)
        .Field("burnSpreadPrefab", &SpreadStatusRune::burnSpreadPrefab)
        .Field("freezeSpreadPrefab", &SpreadStatusRune::freezeSpreadPrefab);
constexpr int kSpreadCopies = 100;
}  // namespace

void SpreadStatusRune::Start() {
    BurnSys = PowerupSystem::BurnSystem::SharedInstance;
    FreezeSys = PowerupSystem::FreezeSystem::SharedInstance;
    OP = ObjectPooler::SharedInstance;
    if (OP) {
        if (burnSpreadPrefab) OP->AddObject(burnSpreadPrefab->name(), burnSpreadPrefab.get(), kSpreadCopies, true);
        if (freezeSpreadPrefab)
            OP->AddObject(freezeSpreadPrefab->name(), freezeSpreadPrefab.get(), kSpreadCopies, true);
    }
    AddObserver(this, NotificationHandler::Bind(this, &SpreadStatusRune::OnDeath), Health::DeathEvent);
}

void SpreadStatusRune::OnDestroy() {
    // Names the same method and event as the subscription in Start; the two must change together.
    RemoveObserver(this, NotificationHandler::Bind(this, &SpreadStatusRune::OnDeath), Health::DeathEvent);
}

void SpreadStatusRune::OnDeath(const NotificationArg& sender, const NotificationArg&) {
    const Health* dead = sender.As<const Health>();
    if (!dead) return;
    // One draw serves both elements, so they spread together or not at all. With 0.1 per level at
    // level 3, a draw of 0.25 goes on and 0.35 stops here.
    if (rs::Random::Range(0.0f, 1.0f) > spreadChancePerLevel * static_cast<float>(level)) return;
    // The sender arrives as const, while the status queries and Release take a mutable entity;
    // Release only reads its position.
    rs::Entity& at = const_cast<rs::Entity&>(dead->entity());
    if (BurnSys && BurnSys->IsBurning(&at)) Release(burnSpreadPrefab.get(), at);
    if (FreezeSys && FreezeSys->IsFrozen(&at)) Release(freezeSpreadPrefab.get(), at);
}

void SpreadStatusRune::Release(rs::Entity* prefab, rs::Entity& at) {
    if (!OP || !prefab) return;
    rs::Entity* copy = OP->GetPooledObject(prefab->name());
    if (!copy) return;
    // Moved before it is activated, so the patch never becomes active at the place of its previous
    // use.
    copy->transform().SetPosition(at.transform().position());
    copy->SetActive(true);
}

}  // namespace corvid::RuneSystem
