/*
 * Carries the static Loadout choices over to the objects of the battle scene, once, in Start. The
 * character comes first, then the gun, then the runes, so a rune that reads the gun or the
 * character while attaching finds both already set. The scene references are tested one by one,
 * and a missing one skips just the steps that need it.
 */
#include "game/progression/LoadoutInitializer.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Reflect.h"
#include "engine/render/Animator.h"
#include "game/player/CharacterData.h"
#include "game/player/PlayerController.h"
#include "game/progression/Loadout.h"
#include "game/progression/RuneData.h"
#include "game/shared/Health.h"
#include "game/weapons/Gun.h"

namespace corvid {
namespace {
const rs::Reflect<LoadoutInitializer> kLoadoutInitializer =
    rs::Reflect<LoadoutInitializer>("LoadoutInitializer")
        .Field("player", &LoadoutInitializer::player)
        .Field("playerAnimator", &LoadoutInitializer::playerAnimator)
        .Field("playerHealth", &LoadoutInitializer::playerHealth)
        .Field("gun", &LoadoutInitializer::gun);
}  // namespace

void LoadoutInitializer::Start() {
    if (Player::CharacterData* character = Loadout::CharacterSelection) {
        if (rs::Animator* animator = playerAnimator.get()) animator->controller = character->animController;
        if (Health* health = playerHealth.get()) health->SetMaxHP(character->startHP);
        if (rs::Entity* passive = character->passivePrefab.get()) {
            if (Player::PlayerController* p = player.get()) {
                rs::Entity* top = &p->entity();
                while (top->parent()) top = top->parent();
                rs::Instantiate(*passive, rs::Vec3{}, 0, top);
            }
        }
        if (Player::PlayerController* p = player.get()) p->loadedCharacter = character;
    }
    if (Gun* g = gun.get()) {
        // The selection is passed on even when it is null.
        g->LoadGun(Loadout::GunSelection);
    } else {
        rs::Log::Error("LoadoutInitializer on \"" + entity().Path() + "\": no gun (gun) to load.");
    }
    if (Player::PlayerController* p = player.get()) {
        // Null entries in the selection are skipped, and the other runes keep their order.
        for (const RuneSystem::RuneData* rune : Loadout::RuneSelection) {
            if (rune) rune->Apply(*p);
        }
    }
}

}  // namespace corvid
