/*
 * Answers a matching collision by placing one pooled entity at each contact point. The pool is
 * looked up in Start and, if still missing, at the contact itself; without a pool nothing appears.
 */
#include "game/weapons/SpawnOnCollision.h"

#include "engine/data/Reflect.h"
#include "engine/physics/Collision2D.h"
#include "game/shared/ObjectPooler.h"

namespace corvid {
namespace {
const rs::Reflect<SpawnOnCollision> kSpawnOnCollision = rs::Reflect<SpawnOnCollision>("SpawnOnCollision")
                                                            .Field("hitTag", &SpawnOnCollision::hitTag)
                                                            .Field("objPoolTag", &SpawnOnCollision::objPoolTag);
}  // namespace

void SpawnOnCollision::Start() { OP = ObjectPooler::SharedInstance; }

void SpawnOnCollision::OnCollisionEnter2D(const rs::Collision2D& collision) {
    const rs::Entity* other = collision.otherEntity;
    if (!other || !other->TagContains(hitTag)) return;
    if (!OP) OP = ObjectPooler::SharedInstance;
    if (!OP) return;
    for (int i = 0; i < collision.contactCount; ++i) {
        rs::Entity* e = OP->GetPooledObject(objPoolTag);
        // An empty pool ends the loop, so of four contact points with two free copies only the
        // first two are marked.
        if (!e) return;
        e->SetActive(true);
        const rs::Vec2 p = collision.contacts[i].point;
        // Contact points are flat, so the depth is set to 0, replacing whatever the copy had from
        // its last use.
        e->transform().SetPosition({p.x, p.y, 0});
    }
}

}  // namespace corvid
