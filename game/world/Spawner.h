#pragma once
// On an enemy that releases other entities (minions): each Spawn() sends one pooled copy out of every spawn
// point, flying away from the spawner at `initialSpeed`.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace corvid {

class ObjectPooler;

class Spawner : public rs::Component {
public:
    /// Speed of a released entity, world units per second (template-set).
    float initialSpeed = 0;
    /// The template released; its name is its pool tag (template-set).
    rs::Ref<rs::Entity> spawnedObject;
    /// Where entities are released: child entities of the spawner (template-set).
    std::vector<rs::Ref<rs::Entity>> spawnPoints;
    /// The pool, taken before the first update.
    ObjectPooler* OP = nullptr;

    /// Releases one entity at every spawn point, in list order.
    void Spawn();

protected:
    void Start() override;
};

}  // namespace corvid
