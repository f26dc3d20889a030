/*
 * Takes half of the player's maximum hit points once, at Start, and does nothing when no player or
 * health is found.
 */
#include "game/powerups/StartHalfHP.h"

#include "engine/data/Reflect.h"
#include "game/elements/BehaviourSupport.h"
#include "game/player/PlayerController.h"
#include "game/shared/Health.h"

namespace corvid {
namespace {
const rs::Reflect<StartHalfHP> kStartHalfHP = rs::Reflect<StartHalfHP>("StartHalfHP");
}  // namespace

void StartHalfHP::Start() {
    Player::PlayerController* player = PowerupSystem::Behaviour::FindPlayer(*this);
    Health* health = player ? player->playerHealth.get() : nullptr;
    // Half of the maximum, not of the current value, rounded down: a maximum of 5 costs 2.
    if (health) health->HPChange(-(health->maxHP() / 2));
}

}  // namespace corvid
