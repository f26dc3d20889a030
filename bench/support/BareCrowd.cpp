/*
 * Builds a Box2D world without gravity, filled with equal circles, and overwrites each circle's
 * velocity with what `steer` returns for its position before every solve. Contacts can thus push a
 * body aside only until the next step. `steer` is called unchecked, so it must be set before
 * stepping a non-empty crowd.
 */
#include "support/BareCrowd.h"

namespace bench {

BareCrowd::BareCrowd(const std::vector<rs::Vec2>& positions, const Settings& settings) : _settings(settings) {
    b2CircleShape circle;
    circle.m_radius = settings.radius;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.density = 1;
    fd.friction = settings.friction;
    for (rs::Vec2 p : positions) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position.Set(p.x, p.y);
        bd.fixedRotation = true;
        b2Body* b = _world.CreateBody(&bd);
        b->CreateFixture(&fd);
        _bodies.push_back(b);
    }
    if (settings.bodyAtOrigin) {
        b2BodyDef pd;
        pd.type = b2_kinematicBody;
        _world.CreateBody(&pd)->CreateFixture(&fd);
    }
}

void BareCrowd::Step(float seconds) {
    for (b2Body* b : _bodies) {
        const b2Vec2 p = b->GetPosition();
        const rs::Vec2 v = _settings.steer({p.x, p.y});
        b->SetLinearVelocity({v.x, v.y});
    }
    _world.Step(seconds, 8, 3);
}

}  // namespace bench
