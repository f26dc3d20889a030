/*
 * Puts copies of a template under the player when the rune is initialised, each at the same local
 * offset, and hands each one to the powerup code that spreads orbitals. Without a player or a
 * template it does nothing, as with an amount of 0 or less.
 */
#include "game/runes/AttachObjectRune.h"

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/data/Reflect.h"
#include "game/player/PlayerController.h"
#include "game/powerups/AttachPrefabPowerup.h"

namespace corvid::RuneSystem {
namespace {
const rs::Reflect<AttachObjectRune> kAttachObjectRune = rs::Reflect<AttachObjectRune>("AttachObjectRune")
                                                            .Base<Rune>()
                                                            .Field("prefab", &AttachObjectRune::prefab)
                                                            .Field("amountToAttach", &AttachObjectRune::amountToAttach)
                                                            .Field("posOffset", &AttachObjectRune::posOffset);
}  // namespace

void AttachObjectRune::Init() {
    Player::PlayerController* p = player.get();
    rs::Entity* source = prefab.get();
    if (!p || !source) return;
    rs::Entity& target = p->entity();
    for (int i = 0; i < amountToAttach; ++i) {
        rs::Entity* attached = rs::Instantiate(*source, &target);
        // One copy that could not be made does not stop the remaining ones.
        if (!attached) continue;
        attached->transform().SetLocalPosition(posOffset);
        // Called per copy, after it has joined the player's children, so each call can take the
        // earlier copies into account.
        PowerupSystem::AttachPrefabPowerup::SpreadOrbitals(target, *attached);
    }
}

}  // namespace corvid::RuneSystem
