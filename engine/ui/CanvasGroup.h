#pragma once
// Controls a whole subtree of the interface at once: its opacity, whether its widgets respond, and whether its
// graphics stop pointers. Groups nest: opacities multiply, and any group that is not interactable (or does not
// block) switches that off for everything below it, unless a lower group ignores its parents.
#include "engine/core/Component.h"

namespace rs {

class Entity;
class UiSystem;

class CanvasGroup : public Component {
public:
    /// Multiplies the opacity of every graphic below (0..1).
    float alpha = 1.0f;
    /// When false, the selectables below do not respond and show their disabled look.
    bool interactable = true;
    /// When false, the graphics below are invisible to pointers: pointers fall through to what lies behind.
    bool blocksRaycasts = true;
    /// Ignore the groups above this one.
    bool ignoreParentGroups = false;

    void SetAlpha(float a) { alpha = a; }
    void SetInteractable(bool value) { interactable = value; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }

    /// Whether the groups on `entity` and above let its selectables respond.
    static bool AllowsInteraction(const Entity& entity);

protected:
    /// An enabled group is known to the interface service, which asks before a raycast whether any group
    /// ignores its parents (when none does, a subtree that does not block is not walked).
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    UiSystem* _ui = nullptr;  // the service this group is registered with
};

}  // namespace rs
