#pragma once
// One rune as data: its picture and texts in the rune tree, the price of each level, and the template whose rune
// component joins the player when a battle starts. Authored in assets/data/runes/*.json. Its `level` is the one
// place the purchased level lives while the game runs: the rune tree writes it from the save file and from
// purchases, the battle reads it.
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/data/DataAsset.h"
#include "game/localization/LocalizedString.h"

namespace rs {
class Entity;
struct UiSprite;
}  // namespace rs

namespace corvid::Player {
class PlayerController;
}

namespace corvid::RuneSystem {

class RuneData : public rs::DataAsset {
public:
    /// Picture in the rune tree.
    const rs::UiSprite* icon = nullptr;
    UI::LocalizedString nameStringID;
    UI::LocalizedString descriptionStringID;
    /// Points charged for each level bought; the same for every level.
    std::int32_t costPerLevel = 0;
    /// Template whose root carries the rune component attached in battle.
    rs::Ref<rs::Entity> runePrefab;
    /// The purchased level (0: never bought). Written by the rune tree at run time, never by the file.
    std::int32_t level = 0;

    /// The localized name.
    const std::string& nameString() const { return nameStringID.value(); }
    /// The localized description.
    virtual std::string description() const { return descriptionStringID.value(); }

    /// Makes a copy of runePrefab and attaches its rune to `player` at this rune's level. A template without a
    /// rune component is logged and the copy removed.
    void Apply(Player::PlayerController& player) const;
};

}  // namespace corvid::RuneSystem
