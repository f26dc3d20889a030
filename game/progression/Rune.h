#pragma once
// Base of the eleven rune kinds: the component of a rune template that joins the player for a whole battle.
// RuneData::Apply copies the template and calls Attach, which puts the copy under the player, stores the
// player and the purchased level, and calls Init, where most kinds set themselves up.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace corvid::Player {
class PlayerController;
}

namespace corvid::RuneSystem {

class Rune : public rs::Component {
public:
    /// The battle's player, set by Attach.
    rs::Ref<Player::PlayerController> player;
    /// The purchased level, set by Attach; the level-scaled amounts of every kind are 0 at level 0.
    std::int32_t level = 0;

    /// Makes this rune's entity a child of the player's at its origin, stores `p` and `lvl`, then calls Init.
    void Attach(Player::PlayerController& p, std::int32_t lvl);

protected:
    /// The set-up of a rune once its player and level are known; nothing here.
    virtual void Init() {}
};

}  // namespace corvid::RuneSystem
