#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/core/Entity.h"
#include "engine/physics/Box2DGlue.h"
#include "engine/physics/Physics2D.h"

namespace rs {
using physics::ToB2;

void Rigidbody2D::OnEnable() {
    if (Physics2D* p = Physics2D::Current()) p->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (Physics2D* p = Physics2D::Current()) p->RemoveBody(*this);
}

void Rigidbody2D::OnDestroy() {
    if (Physics2D* p = Physics2D::Current()) p->RemoveBody(*this);
}

Vec2 Rigidbody2D::position() const {
    if (_state.body) {
        const b2Vec2 p = _state.body->GetPosition();
        return {p.x, p.y};
    }
    return transform().position().xy();
}

void Rigidbody2D::Rouse() {
    if (_state.restingSlot < 0) return;
    if (Physics2D* p = Physics2D::Current()) p->Rouse(*this);
}

void Rigidbody2D::SetPosition(Vec2 p) {
    Rouse();
    Transform& t = transform();
    // A turn given to the transform since the body last took it goes along rather than being lost.
    const bool pending = t.version() != _state.syncedVersion;
    t.SetPosition({p.x, p.y, t.position().z});
    if (_state.body) {
        _state.body->SetTransform({p.x, p.y}, pending ? t.rotation() * kDegToRad : _state.body->GetAngle());
        // Awake, as a body moved through its transform is: a sleeping one would never meet what it now touches.
        _state.body->SetAwake(true);
        _state.syncedVersion = t.version();
    }
}

float Rigidbody2D::rotation() const {
    return _state.body ? _state.body->GetAngle() * kRadToDeg : transform().rotation();
}

void Rigidbody2D::SetRotation(float degrees) {
    Rouse();
    Transform& t = transform();
    // A place given to the transform since the body last took it goes along: a pooled bullet is placed, then
    // turned, and must not fly from where its body was in its last life.
    const bool pending = t.version() != _state.syncedVersion;
    t.SetRotation(degrees);
    if (_state.body) {
        const b2Vec2 at = pending ? b2Vec2{t.position().x, t.position().y} : _state.body->GetPosition();
        _state.body->SetTransform(at, degrees * kDegToRad);
        _state.body->SetAwake(true);
        _state.syncedVersion = t.version();
    }
}

Vec2 Rigidbody2D::velocity() const {
    if (_state.body && !_state.restoreVelocity) {
        const b2Vec2 v = _state.body->GetLinearVelocity();
        return {v.x, v.y};
    }
    return _state.velocity;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    Rouse();
    if (_state.body && !_state.restoreVelocity) {
        _state.body->SetLinearVelocity({v.x, v.y});
    } else {
        _state.velocity = v;  // out of the world, or a move is running: this is what it gets afterwards
    }
}

float Rigidbody2D::angularVelocity() const {
    const float rad =
        _state.body && !_state.restoreAngular ? _state.body->GetAngularVelocity() : _state.angularVelocity;
    return rad * kRadToDeg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    Rouse();
    const float rad = degreesPerSecond * kDegToRad;
    if (_state.body && !_state.restoreAngular) {
        _state.body->SetAngularVelocity(rad);
    } else {
        _state.angularVelocity = rad;
    }
}

void Rigidbody2D::MovePosition(Vec2 p) {
    Rouse();
    _state.moveTarget = p;
    _state.hasMoveTarget = true;
}

void Rigidbody2D::MoveBy(Vec2 offset) {
    Rouse();
    _state.moveOffset += offset;
    _state.hasMoveOffset = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
    Rouse();
    _state.moveRotation = degrees * kDegToRad;
    _state.hasMoveRotation = true;
}

void Rigidbody2D::AddForce(Vec2 force) {
    Rouse();
    if (_state.body) _state.body->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::AddImpulse(Vec2 impulse) {
    Rouse();
    if (_state.body) _state.body->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    Rouse();
    bodyType = type;
    if (_state.body) _state.body->SetType(ToB2(type));
}

}  // namespace rs
