#pragma once
#include <string>

#include "engine/core/Component.h"

namespace corvid {

/// Lets template events spawn pooled entities: Spawn(tag) takes a copy of the tag from the pool, puts it at
/// this entity's position and activates it. Nothing happens when the pool has no free copy to give.
class SpawnFromObjectPool : public rs::Component {
public:
    void Spawn(const std::string& objectPoolTag);
};

}  // namespace corvid
