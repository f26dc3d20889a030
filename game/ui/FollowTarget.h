#pragma once
// Keeps an interface element beside another one that moves, such as the ammunition count beside the aiming
// cursor: after every frame's updates its pivot is placed on the target's pivot plus an offset. The optional
// content is shown only while the target is (the cursor graphic hides while nobody aims), and the element itself
// stays active, so a panel on it can be shown and hidden at any time.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rs {
class Entity;
}

namespace corvid::UI {

class FollowTarget : public rs::Component {
public:
    /// The element followed (scene-set).
    rs::Ref<rs::Entity> target;
    /// From the target's pivot to this element's pivot, in interface units.
    rs::Vec2 offset{};
    /// Active exactly while the target is active in the hierarchy (scene-set, optional).
    rs::Ref<rs::Entity> content;

private:
    void LateUpdate() override;
};

}  // namespace corvid::UI
