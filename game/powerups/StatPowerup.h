#pragma once
// A powerup that changes the player's stats: each of its stat changes is added to the stat, in order. Most stats
// are read by their users each time they are needed; the maximum hit points, the character's size, the pickup
// range and the vision range are pushed to their holders at once. Its description lists the changes, each as
// the stat's label and a coloured amount, above the powerup's own text. The base of the kinds that do more.
#include <span>
#include <string>
#include <vector>

#include "game/powerups/Powerup.h"
#include "game/powerups/StatChange.h"

namespace corvid::Player {
class PlayerController;
}

namespace corvid::PowerupSystem {

class StatPowerup : public Powerup {
public:
    /// Applied in order when the powerup is taken.
    std::vector<StatChange> statChanges;

    /// The stat changes, one line each, then the localized description.
    void DescriptionInto(std::string& out) const override;
    /// Applies the stat changes to the PlayerController on `target` itself.
    void Apply(rs::Entity& target) override;

    /// Adds one change to the player's stat, then pushes the stat's new value if its holder does not listen for
    /// changes (MaxHP, CharacterSize, PickupRange, VisionRange). Stat runes apply their changes the same way.
    static void ApplyStatChange(Player::PlayerController& player, const StatChange& change);
    /// Gives the maximum hit points, the sprite's size, the pickup range or the vision range the stat's value.
    /// Does nothing for the other stats.
    static void PushStat(Player::PlayerController& player, StatType stat);
    /// The text of a list of stat changes as the menus show it: for each, the stat's label, a space and the
    /// amount in colour with a line break (no amount for an amount of 0).
    static std::string DescribeStatChanges(std::span<const StatChange> changes);
    /// The same text appended to `out`.
    static void AppendStatChanges(std::string& out, std::span<const StatChange> changes);
};

}  // namespace corvid::PowerupSystem
