#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace corvid::Player {
class PlayerController;
}

namespace corvid {

/// Base of pooled entities that need to know the player; whoever takes the entity from the pool sets `player`.
class Spawn : public rs::Component {
public:
    rs::Ref<Player::PlayerController> player;
};

}  // namespace corvid
