#pragma once
// On the battle's camera: hands this entity to the game's camera shaker while it is active, so that explosions,
// thunder and hits shake what the player sees. The shaker owns the entity's local pose while shaking, so put it
// on a camera that is a child of whatever follows the player.
#include "engine/core/Component.h"

namespace corvid {

class CameraShakeTarget : public rs::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace corvid
