#pragma once
// One choice the battle can offer the player: on a level-up (a menu of five), in a chest (one offer) or in a
// devil deal (a menu of three). A data asset (assets/data/powerups/<name>.json) whose concrete kind decides what
// taking it does; shared and read-only during a run, so taking it twice applies it twice.
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/DataAsset.h"
#include "game/localization/LocalizedString.h"

namespace rs {
class Entity;
struct UiSprite;
}  // namespace rs

namespace corvid::PowerupSystem {

struct PowerupTreeUIData;

class Powerup : public rs::DataAsset {
public:
    /// "Powerup.AppliedNotifcation": posted after a powerup was applied, the powerup as sender, no argument.
    static constexpr std::string_view AppliedNotifcation = "Powerup.AppliedNotifcation";

    /// Picture in the menus and in the HUD's list of taken powerups.
    const rs::UiSprite* icon = nullptr;
    /// The shape of the powerup's element (flame, crystal, bolt) shown on its icon for colour-blind players;
    /// none for powerups of no single element.
    const rs::UiSprite* elementMark = nullptr;
    UI::LocalizedString nameStringID;
    UI::LocalizedString descriptionStringID;
    /// May be taken any number of times; stays in its pool when taken.
    bool isRepeatable = false;
    /// Set: the first prerequisite alone decides. Clear: every prerequisite must have been taken.
    bool anyPrereqFulfill = false;
    /// Powerups that must have been taken (from the main pool) before this one is offered.
    std::vector<Powerup*> prereqs;
    /// The tree shown beside the description, when this powerup belongs to one.
    PowerupTreeUIData* powerupTreeUIData = nullptr;

    /// The localized name.
    const std::string& nameString() const { return nameStringID.value(); }
    /// The text under the name in the menus; stat powerups list their stat changes first.
    std::string description() const;
    /// The same text written into `out`, whose room is reused: the menus keep one buffer, so showing an offer
    /// takes nothing from the heap once the buffer has met the longest text.
    virtual void DescriptionInto(std::string& out) const;
    /// What taking the powerup does to `target`, the player's entity.
    virtual void Apply(rs::Entity& target) = 0;

    /// Apply, then posts AppliedNotifcation with this powerup as sender.
    void ApplyAndNotify(rs::Entity& target);

    /// `text` with its number tokens filled in from the data: "{Type.field}" reads a number field of the first
    /// component of that type in the attached template, "{field}" one of the powerup itself; a "%" before the
    /// closing brace shows a fraction as a whole percentage ("{ThunderOnHit.chanceToHit%}" gives "15"). A token
    /// that names nothing is left as it stands.
    std::string FillNumbers(std::string text) const;
    /// Fills the number tokens of `text` in place, from `from` on.
    void FillNumbersInto(std::string& text, std::size_t from) const;

protected:
    /// The template whose components the description may quote; none for most kinds.
    virtual const rs::Entity* DescriptionSource() const { return nullptr; }
};

}  // namespace corvid::PowerupSystem
