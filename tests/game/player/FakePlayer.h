#pragma once
// The smallest player the gun, the ammunition, the contact damage and the shield can work with.
#include "engine/core/Component.h"
#include "game/shared/BoolToggle.h"
#include "game/shared/Health.h"
#include "game/shared/IPlayerHub.h"
#include "game/shared/StatsHolder.h"

namespace corvid::testing {

class FakePlayer : public rs::Component, public Player::IPlayerHub {
public:
    Player::StatsHolder stats;
    Player::BoolToggle disableMove;
    Player::BoolToggle disableAction;
    Health* health = nullptr;

    Player::StatsHolder& PlayerStats() override { return stats; }
    Health* PlayerHealth() override { return health; }
    Player::BoolToggle& DisableMove() override { return disableMove; }
    Player::BoolToggle& DisableAction() override { return disableAction; }
};

}  // namespace corvid::testing
