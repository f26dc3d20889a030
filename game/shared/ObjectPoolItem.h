#pragma once
// One entry of the object pool: a tag and the template whose copies are served under it.
#include <algorithm>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace corvid {

struct ObjectPoolItem {
    /// Key under which callers ask for copies (as a rule the template's name).
    std::string tag;
    /// What is copied.
    rs::Ref<rs::Entity> objectToPool;
    /// Copies made up front.
    int amountToPool = 0;
    /// Whether a new copy may be made when none is free.
    bool shouldExpand = true;

    /// An item as authored in the scene's pool list.
    ObjectPoolItem() = default;
    /// An item registered from code: at least 2 copies.
    ObjectPoolItem(std::string tag_, rs::Entity* objectToPool_, int amountToPool_, bool shouldExpand_ = true)
        : tag(std::move(tag_)),
          objectToPool(objectToPool_),
          amountToPool(std::max(amountToPool_, 2)),
          shouldExpand(shouldExpand_) {}
};

}  // namespace corvid
