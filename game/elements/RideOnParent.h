#pragma once
// For an area with a kinematic body of its own under a moving parent (the player's burning light, the hex
// aura): the physics world moves a body only when its own placement changes, so every fixed step this marks the
// placement as changed and the body follows where the parent carries it. A body of its own keeps the area's many
// enemy contacts off the player's body.
#include "engine/core/Component.h"

namespace corvid {

class RideOnParent : public rs::Component {
private:
    void FixedUpdate() override;
};

}  // namespace corvid
