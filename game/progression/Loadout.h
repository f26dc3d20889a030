#pragma once
// What the title screen chose for the next battle: the character and the gun (none: the battle scene's own) and
// the selected runes. Static, so it survives the change of scene.
#include <vector>

namespace corvid {

struct GunData;
namespace Player {
struct CharacterData;
}
namespace RuneSystem {
class RuneData;
}

struct Loadout {
    static inline Player::CharacterData* CharacterSelection = nullptr;
    static inline GunData* GunSelection = nullptr;
    /// The selected runes: the sword tree's rows in order, then the shield tree's.
    static inline std::vector<RuneSystem::RuneData*> RuneSelection;
};

}  // namespace corvid
