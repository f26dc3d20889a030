#pragma once
// The player's light burns: before its first update it puts a copy of `visionDamagePrefab` (a damage-over-time
// area) under the entity tagged "PlayerVision", so the area grows and shrinks with the vision range. The vision
// powerups strengthen `visionDamage` later.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace corvid {

class PersistentHarm;

namespace PowerupSystem {

class AttachVisionDamage : public rs::Component {
public:
    /// A template with a PersistentHarm on its root.
    rs::Ref<rs::Entity> visionDamagePrefab;

    /// The attached area, or nullptr before the first update or without a vision entity.
    PersistentHarm* visionDamage() const;

protected:
    void Start() override;

private:
    rs::Ref<PersistentHarm> _visionDamage;
};

}  // namespace PowerupSystem
}  // namespace corvid
