#pragma once
// On a child of the player, followed by the camera: leans the view toward the aiming cursor, a twelfth of the
// way from the player to the cursor's world point, never farther than maxLookDistance. Still while paused.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rs {
class Entity;
}

namespace corvid {

class ShootingCursor;

class CameraRig : public rs::Component {
public:
    /// The lean is the player-to-cursor distance divided by this.
    static constexpr float kLookDivisor = 12;

    /// Largest offset of the rig from its parent, world units.
    float maxLookDistance = 2;
    /// The rig's parent, taken on creation.
    rs::Ref<rs::Entity> parent;
    /// The shooting cursor, taken before the first update.
    rs::Ref<ShootingCursor> SC;

protected:
    void Awake() override;
    void Start() override;

private:
    void Update() override;
};

}  // namespace corvid
