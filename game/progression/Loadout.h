#pragma once
// What the title screen chose for the next battle: the character and the gun (none: the battle scene's own).
// Static, so it survives the change of scene.
namespace corvid {

class GunData;
namespace Player {
class CharacterData;
}

struct Loadout {
    static inline Player::CharacterData* CharacterSelection = nullptr;
    static inline GunData* GunSelection = nullptr;
};

}  // namespace corvid
