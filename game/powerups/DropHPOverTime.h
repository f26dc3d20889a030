#pragma once
// Hearts now and then: at once and then every `timeToDrop` seconds of scaled time, a pooled health pickup
// (100 copies, growing) appears where the behaviour is.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "game/shared/PoolUser.h"

namespace corvid {

class ObjectPooler;

class DropHPOverTime : public rs::Component, public PoolUser {
public:
    /// Registers the templates it takes from the pool (also asked when the battle loads).
    void RegisterPools() const override;
    float timeToDrop = 30;
    rs::Ref<rs::Entity> hpPrefab;
    ObjectPooler* OP = nullptr;

protected:
    void Start() override;

private:
    void Drop();
    rs::Coroutine DropCR();
};

}  // namespace corvid
