#pragma once
// One playable character as data: its name and description keys, its animations, its portrait on the title
// screen, its starting hit points and, optionally, the passive it brings into the battle. Authored in
// assets/data/characters/*.json; nothing changes it at run time.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/data/DataAsset.h"
#include "engine/render/AnimatorController.h"
#include "game/localization/LocalizedString.h"

namespace rs {
struct UiSprite;
}

namespace corvid::Player {

struct CharacterData : rs::DataAsset {
    /// Key of the character's display name.
    UI::LocalizedString nameStringID;
    /// Key of the character's description.
    UI::LocalizedString descriptionStringID;
    /// The character's animations (states Idle, Walk, Run, Special), given to the player's animator.
    std::shared_ptr<const rs::AnimatorController> animController;
    /// Shown on the title screen's character choice.
    const rs::UiSprite* portrait = nullptr;
    /// Maximum hit points at the start of a battle, and the base of the MaxHP stat.
    std::int32_t startHP = 3;
    /// The character's passive, instantiated under the player when the battle starts; none for a plain character.
    rs::Ref<rs::Entity> passivePrefab;

    /// The localized display name.
    const std::string& nameString() const { return nameStringID.value(); }
    /// The localized description.
    const std::string& description() const { return descriptionStringID.value(); }
};

}  // namespace corvid::Player
