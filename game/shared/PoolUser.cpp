/*
 * Gathers the PoolUser components at and below one entity, then has each register its pools.
 */
#include "game/shared/PoolUser.h"

#include <vector>

#include "engine/core/Entity.h"

namespace corvid {

void RegisterPoolsOf(const rs::Entity& root) {
    std::vector<PoolUser*> users;
    root.GetComponentsInChildren<PoolUser>(users, true);
    for (const PoolUser* user : users) user->RegisterPools();
}

}  // namespace corvid
