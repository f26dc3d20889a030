/*
 * Links the magazine's reload event to switching on one entity: Prepare finds the magazine through
 * the player, TriggerEvent offers its event, and Trigger acts on it.
 */
#include "game/powerups/ActivateGameobjectOnReload.h"

#include "engine/data/Reflect.h"
#include "game/elements/BehaviourSupport.h"
#include "game/player/PlayerController.h"
#include "game/weapons/Ammo.h"

namespace corvid {
namespace {
const rs::Reflect<ActivateGameobjectOnReload> kActivateGameobjectOnReload =
    rs::Reflect<ActivateGameobjectOnReload>("ActivateGameobjectOnReload")
        .Field("obj", &ActivateGameobjectOnReload::obj);
}  // namespace

void ActivateGameobjectOnReload::Prepare() {
    if (Player::PlayerController* player = PowerupSystem::Behaviour::FindPlayer(*this)) ammo = player->ammo;
}

rs::Event<>* ActivateGameobjectOnReload::TriggerEvent() {
    Ammo* a = ammo.get();
    // Null when Prepare found no player or the player has no magazine.
    return a ? &a->OnReload : nullptr;
}

void ActivateGameobjectOnReload::Trigger() {
    if (rs::Entity* e = obj.get()) e->SetActive(true);
}

}  // namespace corvid
