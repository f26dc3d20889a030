#pragma once
// Plays a sound effect when its body touches something whose tag contains hitTag (a bullet striking a wall, an
// enemy bumping the player).
#include <string>

#include "engine/core/Component.h"
#include "game/audio/SoundEffectSO.h"

namespace corvid::Audio {

class PlaySFXOnCollision : public rs::Component {
public:
    /// Part of the other entity's tag that makes the sound (scene-set); empty matches every tag.
    std::string hitTag;
    /// The effect (scene-set, optional).
    SoundEffectSO* soundFX = nullptr;

private:
    void OnCollisionEnter2D(const rs::Collision2D& collision) override;
};

}  // namespace corvid::Audio
