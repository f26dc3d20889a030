#pragma once
// The game's baked sound clips by name ("effects/hit_1" is <baked>/sound/effects/hit_1.wav), each read once
// and shared. A clip that is missing is one error naming it; its users get nullptr and stay silent.
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace rs {

class ClipLibrary {
public:
    static std::shared_ptr<const AudioClip> Get(std::string_view name);
    /// Forgets every clip (tests).
    static void Clear();
};

}  // namespace rs
