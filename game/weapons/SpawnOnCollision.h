#pragma once
// On collision contact with an entity whose tag contains `hitTag`, takes one entity from the pool for every
// contact point and activates it there (a splash, a spark, a puddle).
#include <string>

#include "engine/core/Component.h"

namespace corvid {

class ObjectPooler;

class SpawnOnCollision : public rs::Component {
public:
    /// Fragment of the tag of the entities that set it off.
    std::string hitTag;
    /// Pool tag of what appears.
    std::string objPoolTag;
    /// The pool, taken before the first update.
    ObjectPooler* OP = nullptr;

protected:
    void Start() override;

private:
    void OnCollisionEnter2D(const rs::Collision2D& collision) override;
};

}  // namespace corvid
