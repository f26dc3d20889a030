#pragma once
// A powerup that gives the player a behaviour: after its stat changes, it puts copies of a template under the
// player at an offset. Every triggered behaviour (burning, freezing and thunder on hit, the holy shield...) and
// every summon reaches the player this way; the template's components do the rest. Orbitals that share a tag
// are spread evenly around the player each time one more is attached.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/powerups/StatPowerup.h"

namespace rs {
class Entity;
}

namespace corvid::PowerupSystem {

class AttachPrefabPowerup : public StatPowerup {
public:
    /// The template attached to the player.
    rs::Ref<rs::Entity> prefab;
    /// Copies attached each time the powerup is taken.
    int amountToAttach = 1;
    /// Local position of each copy under the player.
    rs::Vec3 posOffset{};

    /// The stat changes, then `amountToAttach` copies of `prefab` under `target` at `posOffset`.
    void Apply(rs::Entity& target) override;

    /// When `attached` carries an orbital, gives every orbital under `target` with the same tag its place around
    /// the player: the first keeps its position p, the one at index i of n is p turned counter-clockwise by
    /// (360 / n, in whole degrees) × i degrees.
    static void SpreadOrbitals(rs::Entity& target, rs::Entity& attached);

protected:
    /// The description quotes the numbers of the attached template.
    const rs::Entity* DescriptionSource() const override;
};

}  // namespace corvid::PowerupSystem
