#pragma once
// Raises onCollision on every collision contact with an entity whose tag contains `targetTag`.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace corvid {

class OnCollisionEvent : public rs::Component {
public:
    /// Fragment of the tag of the entities that set it off.
    std::string targetTag;
    /// Raised per qualifying contact.
    rs::Event<> onCollision;

private:
    void OnCollisionEnter2D(const rs::Collision2D& collision) override;
};

}  // namespace corvid
