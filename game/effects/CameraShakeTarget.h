#pragma once
// Marks the camera that shakes: while this component is enabled, the game's camera shaker moves its entity
// (explosions, thunder, the player's hurt). Put it on the camera itself, under whatever follows the player,
// since the shaker owns the camera's local pose while shaking.
#include "engine/core/Component.h"

namespace corvid {

class CameraShakeTarget : public rs::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace corvid
