/*
 * Moves an entity around a centre by working on its offset from that centre. Start puts it on the
 * circle at once; Update then turns the present offset, draws its length toward the radius and
 * writes the position back. No angle is stored, so the position itself carries the orbit from
 * frame to frame.
 */
#include "game/elements/Orbital.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"

namespace corvid {
namespace {
const rs::Reflect<Orbital> kOrbital = rs::Reflect<Orbital>("Orbital")
                                          .Field("center", &Orbital::center)
                                          .Field("axis", &Orbital::axis)
                                          .Field("radius", &Orbital::radius)
                                          .Field("radiusSpeed", &Orbital::radiusSpeed)
                                          .Field("rotationSpeed", &Orbital::rotationSpeed)
                                          .Field("dontRotate", &Orbital::dontRotate);

/// `v` turned by `degrees` about the unit `axis` (right-handed).
rs::Vec3 RotateAbout(rs::Vec3 v, rs::Vec3 axis, float degrees) {
    const float len = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    // An axis of no length gives no direction to turn about, so the vector comes back unturned
    // instead of being divided by zero.
    if (len < 1e-6f) return v;
    const rs::Vec3 k{axis.x / len, axis.y / len, axis.z / len};
    const float r = degrees * rs::kDegToRad, c = std::cos(r), s = std::sin(r);
    const rs::Vec3 cross{k.y * v.z - k.z * v.y, k.z * v.x - k.x * v.z, k.x * v.y - k.y * v.x};
    const float dot = k.x * v.x + k.y * v.y + k.z * v.z;
    // Rodrigues' rotation formula: (1, 0, 0) turned by 90 degrees about (0, 0, 1) has the cross
    // product (0, 1, 0) and a dot of 0, which gives (0, 1, 0).
    return {v.x * c + cross.x * s + k.x * dot * (1 - c), v.y * c + cross.y * s + k.y * dot * (1 - c),
            v.z * c + cross.z * s + k.z * dot * (1 - c)};
}

rs::Vec3 Normalized(rs::Vec3 v) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // An entity exactly on its centre has no direction, so it is sent out along x.
    return len < 1e-6f ? rs::Vec3{1, 0, 0} : rs::Vec3{v.x / len, v.y / len, v.z / len};
}
}  // namespace

rs::Vec3 Orbital::CenterPosition() const {
    if (const rs::Entity* c = center.get()) return c->transform().position();
    return entity().parent() ? entity().parent()->transform().position() : rs::Vec3{};
}

void Orbital::Start() {
    if (!center && entity().parent()) center = entity().parent();
    const rs::Vec3 c = CenterPosition();
    transform().SetPosition(c + Normalized(transform().position() - c) * radius);
}

void Orbital::Update() {
    const rs::Vec3 c = CenterPosition();
    const float degrees = rotationSpeed * rs::Time::deltaTime();
    rs::Vec3 offset = RotateAbout(transform().position() - c, axis, degrees);
    // The entity's own rotation is a single angle, so only the sign of the axis's z counts; an
    // axis without z leaves it alone.
    if (!dontRotate && axis.z != 0) transform().SetRotation(transform().rotation() + (axis.z > 0 ? degrees : -degrees));
    const rs::Vec3 goal = Normalized(offset) * radius;
    const rs::Vec3 toGoal = goal - offset;
    const float gap = std::sqrt(toGoal.x * toGoal.x + toGoal.y * toGoal.y + toGoal.z * toGoal.z);
    const float step = radiusSpeed * rs::Time::deltaTime();
    // At radius 2, an offset of length 3 with a step of 0.01 shrinks to 2.99; a gap within the
    // step lands on the goal, which prevents overshooting.
    offset = gap <= step || gap < 1e-6f ? goal : offset + toGoal * (step / gap);
    transform().SetPosition(c + offset);
    if (dontRotate) transform().SetLocalRotation(0);
}

}  // namespace corvid
