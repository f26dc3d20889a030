/*
 * Passes a collider's life-cycle events on to the current Physics2D; with no current world these
 * calls do nothing, so a collider may outlive it.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/Physics2D.h"

namespace rs {

Rigidbody2D* Collider2D::attachedRigidbody() const { return _state.rigidbody; }

void Collider2D::Rebuild() {
    if (Physics2D* p = Physics2D::Current()) p->MarkDirty(*this);
}

void Collider2D::OnEnable() {
    if (Physics2D* p = Physics2D::Current()) p->AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (Physics2D* p = Physics2D::Current()) p->RemoveCollider(*this);
}

void Collider2D::OnDestroy() {
    if (Physics2D* p = Physics2D::Current()) p->ForgetCollider(*this);
}

}  // namespace rs
