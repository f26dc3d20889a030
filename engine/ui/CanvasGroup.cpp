/*
 * Answers whether an entity may be interacted with by walking up its parents, and keeps enabled
 * groups registered with the UiSystem.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "engine/ui/UiSystem.h"

namespace rs {

const Reflect<CanvasGroup> kCanvasGroup = Reflect<CanvasGroup>("CanvasGroup")
                                              .Field("alpha", &CanvasGroup::alpha)
                                              .Field("interactable", &CanvasGroup::interactable)
                                              .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
                                              .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups)
                                              .Method("SetAlpha", &CanvasGroup::SetAlpha)
                                              .Method("SetInteractable", &CanvasGroup::SetInteractable)
                                              .Method("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);

bool CanvasGroup::AllowsInteraction(const Entity& entity) {
    for (const Entity* e = &entity; e; e = e->parent()) {
        const CanvasGroup* g = e->GetComponent<CanvasGroup>();
        if (!g || !g->isActiveAndEnabled()) continue;
        // Checked before ignoreParentGroups, so a group that ignores its parents can still switch
        // off its own subtree. If it is interactable, the walk stops there and a non-interactable
        // group higher up has no say.
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) return true;
    }
    return true;
}

void CanvasGroup::OnEnable() {
    _ui = UiSystem::Current();
    if (_ui) _ui->Register(*this);
}

void CanvasGroup::OnDisable() {
    // Unregisters from the service remembered in OnEnable, even if another has become current
    // since.
    if (_ui) _ui->Unregister(*this);
    _ui = nullptr;
}

}  // namespace rs
