#pragma once
// Plays a sound effect when an interface event calls Play (buttons, toggles, panels bind it in the scenes).
#include "engine/core/Component.h"
#include "game/audio/SoundEffectSO.h"

namespace corvid::Audio {

class PlaySoundEffect : public rs::Component {
public:
    /// The effect (scene-set, optional); a shared data asset.
    SoundEffectSO* soundFX = nullptr;

    /// Plays soundFX; nothing when none is set.
    void Play() {
        if (soundFX) soundFX->Play();
    }
};

}  // namespace corvid::Audio
