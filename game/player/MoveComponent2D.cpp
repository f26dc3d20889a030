/*
 * Ties the component's life to MoveSystem2D: it registers on start and unregisters on destruction,
 * while disabling only stops its motion.
 */
#include "game/player/MoveComponent2D.h"

#include "engine/core/ComponentType.h"
#include "game/player/MoveSystem2D.h"

namespace corvid {
namespace {
// A template's body reference must point at the copy's own body once copied.
[[maybe_unused]] const bool kRefsVisited = [] {
    rs::ComponentTypeOf<MoveComponent2D>().visitRefs = [](rs::Component& c, rs::RefVisitor& v) {
        auto& m = static_cast<MoveComponent2D&>(c);
        rs::ObjectId id = m.Rb.id();
        v.Visit(id);
        // The visitor may have replaced the id, so it is written back even if unchanged.
        m.Rb.Rebind(id);
    };
    return true;
}();
}  // namespace

void MoveComponent2D::Start() {
    // A negative index means not registered yet, which prevents a second registration.
    if (_registration.index < 0) MoveSystem2D::Register(*this);
}

void MoveComponent2D::OnDisable() {
    SetVector({0, 0});
    if (rs::Rigidbody2D* rb = Rb.get()) {
        rb->SetVelocity({0, 0});
        rb->SetAngularVelocity(0);
    }
}

void MoveComponent2D::OnDestroy() { MoveSystem2D::Unregister(*this); }

}  // namespace corvid
