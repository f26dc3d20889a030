#pragma once
// Readies a scene's sound effects: when the scene starts, `count` silent "Sound" entities are made to wait for
// the effects to play, so the first bursts of gunshots, hits and pickups of a battle make no new entity.
#include "engine/core/Component.h"

namespace corvid::Audio {

class SoundPrewarm : public rs::Component {
public:
    /// How many sounds may play at once before one more entity is made.
    int count = 32;

protected:
    void Start() override;
};

}  // namespace corvid::Audio
