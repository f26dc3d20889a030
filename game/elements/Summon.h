#pragma once
// Base of every summoned ally. A summon sits under the player's entity (a powerup attached it, or a pooled copy
// was put there at a dead enemy's place) and fights on its own, reading the player's summon stats live: the
// SummonDamage and SummonAttackSpeed powerups strengthen every summon at once. Before its first update it finds
// its owner above it, detaches itself when `dontParent` says so (keeping its place), then runs Init.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace corvid {
namespace Player {
class PlayerController;
class StatMod;
class StatsHolder;
}  // namespace Player

class Summon : public rs::Component {
public:
    /// The kind of summon ("Dragon", "Bat"...), matched by the powerups that buff it.
    std::string SummonTypeID;
    /// Moves on its own instead of riding on its parent.
    bool dontParent = false;
    /// The owner, found among the summon's ancestors before its first update.
    rs::Ref<Player::PlayerController> player;
    /// The owner's stats, or nullptr without an owner.
    Player::StatsHolder* stats = nullptr;

    /// The owner's SummonDamage and SummonAttackSpeed modifiers (neutral ones without an owner).
    const Player::StatMod& summonDamageMod() const;
    const Player::StatMod& summonAtkSpdMod() const;
    Player::StatMod* summonAtkSpdModMutable() const;
    /// The owner's gun damage now, or 1 without a gun.
    float GunDamage() const;

protected:
    /// Once, before the first update, after `player` and `stats` are set.
    virtual void Init() {}
    void Start() override;
};

}  // namespace corvid
