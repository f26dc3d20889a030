/*
 * Applies a list of stat changes to the player and writes the menu text for them. Apply passes
 * each change to ApplyStatChange, which updates the stat in player.stats and then calls PushStat
 * for the few stats whose holders keep a copy of the value. The text side is separate:
 * DescriptionInto and DescribeStatChanges share AppendStatChanges. The static methods need no
 * powerup, so other carriers of stat changes can use them too.
 */
#include "game/powerups/StatPowerup.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/data/Reflect.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/localization/LocalizationSystem.h"
#include "game/player/CharacterData.h"
#include "game/player/PlayerController.h"
#include "game/shared/Health.h"
#include "game/shared/StatLabels.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<StatPowerup> kStatPowerup =
    rs::Reflect<StatPowerup>("StatPowerup").Base<Powerup>().Field("statChanges", &StatPowerup::statChanges);

constexpr std::string_view kGainColour = "<color=#f5d6c1>";
constexpr std::string_view kLossColour = "<color=#fd5161>";

// Depth-first search that returns a parent before its children. An inactive entity ends its whole
// branch, so nothing below it is found.
rs::Entity* FindActiveTagged(rs::Entity& e, std::string_view tag) {
    if (!e.activeInHierarchy()) return nullptr;
    if (e.CompareTag(tag)) return &e;
    for (rs::Entity* child : e.children()) {
        if (rs::Entity* found = FindActiveTagged(*child, tag)) return found;
    }
    return nullptr;
}

/// The first active entity of the player's scene with that tag, looked for under the player first.
rs::Entity* FindWithTag(rs::Entity& player, std::string_view tag) {
    // The player's own subtree goes first, so that a same-tagged entity under an earlier scene
    // root cannot win over it.
    if (rs::Entity* found = FindActiveTagged(player, tag)) return found;
    if (rs::Scene* scene = player.scene()) {
        for (rs::Entity* root : scene->GetRootEntities()) {
            if (rs::Entity* found = FindActiveTagged(*root, tag)) return found;
        }
    }
    return nullptr;
}

/// Scales the entity and remakes the shapes of the colliders in it, which otherwise keep the size they were
/// built at (the character's collider, the pickup area).
void ScaleUniform(rs::Entity* e, float scale) {
    if (!e) return;
    // Sets the scale outright instead of multiplying the current one, so pushing the same stat
    // twice does not grow the entity twice.
    e->transform().SetLocalScale({scale, scale, scale});
    std::vector<rs::Collider2D*> colliders;
    e->GetComponentsInChildren(colliders);
    for (rs::Collider2D* c : colliders) c->Rebuild();
}
}  // namespace

void StatPowerup::Apply(rs::Entity& target) {
    auto* player = target.GetComponent<Player::PlayerController>();
    // The controller must sit on the target itself; children are not searched, and without one
    // nothing is applied.
    if (!player) return;
    for (const StatChange& change : statChanges) ApplyStatChange(*player, change);
}

void StatPowerup::ApplyStatChange(Player::PlayerController& player, const StatChange& change) {
    Player::StatMod& stat = player.stats[change.type];
    // A flat change ignores value, and a fractional one ignores flatValue.
    if (change.isFlatMod) {
        stat.AddFlatBonus(change.flatValue);
    } else if (change.value > 0) {
        stat.AddMultiplierBonus(change.value);
    } else if (change.value < 0) {
        // A loss is passed on as the factor that remains: -0.1 becomes 0.9.
        stat.AddMultiplierReduction(1 + change.value);
    }
    // Has to follow the update above, because PushStat reads the stat's total back from the player
    // rather than receiving the change.
    PushStat(player, change.type);
}

void StatPowerup::PushStat(Player::PlayerController& player, StatType stat) {
    const Player::StatMod& mod = player.stats[stat];
    switch (stat) {
        case StatType::MaxHP:
            // Without a health component or a loaded character there is no base to compute from,
            // so only the stored stat changes.
            if (Health* health = player.playerHealth.get(); health && player.loadedCharacter) {
                // Worked out anew from the character's starting hit points each time, never from
                // the current maximum, so earlier bonuses are not counted twice. The fraction is
                // dropped: 5.5 becomes 5.
                health->SetMaxHP(static_cast<std::int32_t>(
                    std::floor(mod.Modify(static_cast<float>(player.loadedCharacter->startHP)))));
            }
            break;
        case StatType::CharacterSize:
            // The stat is applied to a base of 1, which makes the result directly usable as a
            // scale: a total factor of 1.25 gives a sprite scale of 1.25.
            if (rs::SpriteRenderer* sprite = player.playerSprite.get()) ScaleUniform(&sprite->entity(), mod.Modify(1));
            break;
        case StatType::PickupRange: ScaleUniform(FindWithTag(player.entity(), "Pickupper"), mod.Modify(1)); break;
        case StatType::VisionRange: ScaleUniform(FindWithTag(player.entity(), "PlayerVision"), mod.Modify(1)); break;
        default: break;
    }
}

std::string StatPowerup::DescribeStatChanges(std::span<const StatChange> changes) {
    std::string text;
    AppendStatChanges(text, changes);
    return text;
}

void StatPowerup::AppendStatChanges(std::string& text, std::span<const StatChange> changes) {
    for (const StatChange& change : changes) {
        // A stat without a label still gets its amount, just with no name in front.
        if (auto it = StatLabels::Labels.find(change.type); it != StatLabels::Labels.end()) {
            text += UI::LocalizationSystem::GetLocalizedValue(it->second);
        }
        text += ' ';
        if (change.isFlatMod) {
            if (change.flatValue >= 1) {
                text.append(kGainColour).append("+").append(std::to_string(change.flatValue)).append("</color><br>");
            } else if (change.flatValue < 0) {
                // Negative numbers bring their own minus sign, so only gains need a sign written
                // out.
                text.append(kLossColour).append(std::to_string(change.flatValue)).append("</color><br>");
            }
        } else {
            // A fraction read from data is never exact in binary: 0.29 times 100 lands just below 29 and -0.1
            // times 100 just below -10. The nudge makes the floor show the percentage the data says.
            const long percent = std::lround(std::floor(change.value * 100.0 + 1e-4));
            if (change.value > 0) {
                text.append(kGainColour).append("+").append(std::to_string(percent)).append("%</color><br>");
            } else if (change.value < 0) {
                text.append(kLossColour).append(std::to_string(percent)).append("%</color><br>");
            }
        }
    }
}

void StatPowerup::DescriptionInto(std::string& out) const {
    out.clear();
    AppendStatChanges(out, statChanges);
    // Marks where the powerup's own text begins, and so must be taken after the stat lines and
    // before the append. FillNumbersInto gets it as its starting offset, past the amounts already
    // written.
    const std::size_t from = out.size();
    out.append(descriptionStringID.value());
    FillNumbersInto(out, from);
}

}  // namespace corvid::PowerupSystem
