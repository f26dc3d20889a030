#include "game/powerups/PreparedAttachments.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/render/Animator.h"

namespace corvid::PowerupSystem {

void PreparedAttachments::Keep(rs::Entity& holder, const rs::Entity& prefab, int copies) {
    if (holder.activeInHierarchy() || copies <= 0) return;
    auto shelf = std::find_if(_kept.begin(), _kept.end(), [&](const auto& k) { return k.first == &prefab; });
    if (shelf == _kept.end()) shelf = _kept.insert(_kept.end(), {&prefab, {}});
    std::vector<rs::Animator*> animators;
    for (int i = 0; i < copies; ++i) {
        rs::Entity* copy = rs::Instantiate(prefab, &holder);
        if (!copy) continue;
        // Bound now, as the pool binds its sleeping copies, so that waking one allocates nothing for them.
        animators.clear();
        copy->GetComponentsInChildren<rs::Animator>(animators, true);
        for (rs::Animator* animator : animators) animator->Prepare();
        shelf->second.emplace_back(copy);
    }
}

rs::Entity* PreparedAttachments::Take(const rs::Entity& prefab, rs::Entity& parent) {
    auto shelf = std::find_if(_kept.begin(), _kept.end(), [&](const auto& k) { return k.first == &prefab; });
    if (shelf == _kept.end()) return nullptr;
    while (!shelf->second.empty()) {
        rs::Entity* copy = shelf->second.back().get();
        shelf->second.pop_back();
        if (!copy) continue;  // destroyed with the scene's end
        // Instantiating under `parent` keeps the template's local place; so does this move.
        copy->SetParent(&parent, false);
        return copy;
    }
    return nullptr;
}

int PreparedAttachments::Kept(const rs::Entity& prefab) const {
    auto shelf = std::find_if(_kept.begin(), _kept.end(), [&](const auto& k) { return k.first == &prefab; });
    return shelf == _kept.end() ? 0 : static_cast<int>(shelf->second.size());
}

}  // namespace corvid::PowerupSystem
