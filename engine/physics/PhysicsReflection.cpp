// The data-set fields of the physics components, for scenes and templates.
#include "engine/data/Reflect.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace rs {
namespace {

// The comma expression drops what ReflectEnum returns and yields true, so the constant exists only
// to run the call while this file's statics are initialized. Statics in one file initialize top to
// bottom, which puts the enum's names in place before the Rigidbody2D entry that has a field of
// that type.
const bool kBodyTypes = (ReflectEnum<RigidbodyType2D>("RigidbodyType2D", {{"Dynamic", RigidbodyType2D::Dynamic},
                                                                          {"Kinematic", RigidbodyType2D::Kinematic},
                                                                          {"Static", RigidbodyType2D::Static}}),
                         true);

// Fields are given as member pointers, so a write through one changes the component alone.
// SetBodyType, by contrast, also passes the new type to a body already in the world. Velocities
// and pending moves live in the private state and are not listed.
const Reflect<Rigidbody2D> kRigidbody = Reflect<Rigidbody2D>("Rigidbody2D")
                                            .Field("bodyType", &Rigidbody2D::bodyType)
                                            .Field("mass", &Rigidbody2D::mass)
                                            .Field("linearDrag", &Rigidbody2D::linearDrag)
                                            .Field("angularDrag", &Rigidbody2D::angularDrag)
                                            .Field("fixedRotation", &Rigidbody2D::fixedRotation)
                                            .Field("continuous", &Rigidbody2D::continuous);
// Rebuild is listed beside the fields because a plain field write does not call it. This entry is
// initialized before the three shapes below that name Collider2D as their base.
const Reflect<Collider2D> kCollider = Reflect<Collider2D>("Collider2D")
                                          .Field("isTrigger", &Collider2D::isTrigger)
                                          .Field("offset", &Collider2D::offset)
                                          .Field("density", &Collider2D::density)
                                          .Field("friction", &Collider2D::friction)
                                          .Field("bounciness", &Collider2D::bounciness)
                                          .Method("Rebuild", &Collider2D::Rebuild);
const Reflect<CircleCollider2D> kCircle =
    Reflect<CircleCollider2D>("CircleCollider2D").Base<Collider2D>().Field("radius", &CircleCollider2D::radius);
const Reflect<BoxCollider2D> kBox =
    Reflect<BoxCollider2D>("BoxCollider2D").Base<Collider2D>().Field("size", &BoxCollider2D::size);
// Writing `paths` or `edgesOnly` here skips the Rebuild call that SetPath and SetPathCount make.
const Reflect<PolygonCollider2D> kPolygon = Reflect<PolygonCollider2D>("PolygonCollider2D")
                                                .Base<Collider2D>()
                                                .Field("paths", &PolygonCollider2D::paths)
                                                .Field("edgesOnly", &PolygonCollider2D::edgesOnly);

}  // namespace
}  // namespace rs
