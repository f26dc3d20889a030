#pragma once
// The first component of a type among the loaded entities: those kept across loads first, then the scene's.
// The bridge's singletons are found this way, lazily, the first time something asks for them.
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace mobile {

template <class T>
T* FindLoaded() {
    if (!rs::Runtime::Exists()) return nullptr;
    rs::Runtime& runtime = rs::Runtime::Current();
    std::vector<T*> found;
    for (rs::Entity* root : runtime.lastingScene().GetRootEntities()) {
        root->GetComponentsInChildren(found);
        if (!found.empty()) return found.front();
    }
    if (rs::Scene* scene = runtime.activeScene()) {
        for (rs::Entity* root : scene->GetRootEntities()) {
            root->GetComponentsInChildren(found);
            if (!found.empty()) return found.front();
        }
    }
    return nullptr;
}

}  // namespace mobile
