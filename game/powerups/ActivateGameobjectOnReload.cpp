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

void ActivateGameobjectOnReload::Start() {
    if (Player::PlayerController* player = PowerupSystem::Behaviour::FindPlayer(*this)) ammo = player->ammo;
    if (Ammo* a = ammo.get()) a->OnReload.AddListener(this, &ActivateGameobjectOnReload::OnReload);
}

void ActivateGameobjectOnReload::OnDestroy() {
    if (Ammo* a = ammo.get()) a->OnReload.RemoveListener(this, &ActivateGameobjectOnReload::OnReload);
}

void ActivateGameobjectOnReload::OnReload() {
    if (rs::Entity* e = obj.get()) e->SetActive(true);
}

}  // namespace corvid
