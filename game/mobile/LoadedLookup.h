#pragma once
// The first component of a type among the loaded entities: those kept across loads first, then the scene's.
// The bridge's singletons are found this way, lazily, the first time something asks for them.
#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace mobile {

template <class T>
T* FindLoaded() {
    if (!rs::Runtime::Exists()) return nullptr;
    rs::Runtime& runtime = rs::Runtime::Current();
    // Walked in place: asked for a singleton the scene does not have (the battle has no ad bridge), the walk
    // comes again on each call, and must not allocate.
    for (const rs::Entity* root : runtime.lastingScene().rootEntities()) {
        if (T* found = root->GetComponentInChildren<T>()) return found;
    }
    if (rs::Scene* scene = runtime.activeScene()) {
        for (const rs::Entity* root : scene->rootEntities()) {
            if (T* found = root->GetComponentInChildren<T>()) return found;
        }
    }
    return nullptr;
}

}  // namespace mobile
