#pragma once
// Tells an area's own trigger contacts from the rest. A component whose entity's collider is a trigger (an area:
// a blast, a shockwave, the glyph's push) acts on the solid bodies that enter it; trigger contacts that reach a
// solid body's components (it passed through someone else's area) and the meeting of two areas are not its hits.
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/physics/Collider2D.h"

namespace corvid {

class AreaContact {
public:
    /// Whether `other` entering a trigger is a solid body entering `self`'s own area.
    static bool Entered(const rs::Component& self, const rs::Collider2D& other) {
        if (other.isTrigger) return false;
        const rs::Collider2D* own = self.entity().GetComponent<rs::Collider2D>();
        return own && own->isTrigger;
    }
};

}  // namespace corvid
