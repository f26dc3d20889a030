#pragma once
// A rune that gives the player a companion piece for the whole battle: copies of a template are put under the
// player exactly as an attachment powerup puts them (orbitals with one tag are spread around the player).
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/progression/Rune.h"

namespace rs {
class Entity;
}

namespace corvid::RuneSystem {

class AttachObjectRune : public Rune {
public:
    rs::Ref<rs::Entity> prefab;
    int amountToAttach = 1;
    /// Local position of each copy under the player.
    rs::Vec3 posOffset{};

protected:
    void Init() override;
};

}  // namespace corvid::RuneSystem
