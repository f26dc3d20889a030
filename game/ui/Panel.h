#pragma once
// A screen or overlay shown and hidden as one: the pause menu, a level-up choice, a loadout page. Its look when
// shown and hidden comes from the UITweener components on its entity and below. A panel starts hidden and
// non-interactive and stays so until someone calls Show; hiding never deactivates anything, the tweeners move
// or fade the widgets away.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace rs {
class CanvasGroup;
class Selectable;
}  // namespace rs
class UITweener;

namespace corvid::UI {

class Panel : public rs::Component {
public:
    /// Receives the selection when the panel is shown while a gamepad is connected (scene-set, optional).
    rs::Ref<rs::Selectable> gamepadDefaultSelectable;
    /// The canvas group of the panel's entity, found before the first update.
    rs::Ref<rs::CanvasGroup> canvasGroup;

    /// Whether the panel's widgets respond (its canvas group's interactable flag).
    bool interactable() const;
    /// Switches both the canvas group's interactable and its pointer blocking; freezes a panel left on screen.
    void SetInteractable(bool value);

    /// Makes the panel interactive, shows every tweener (found afresh, in hierarchy order) and, with a gamepad
    /// connected, selects the default widget.
    virtual void Show();
    /// Makes the panel non-interactive and hides every tweener.
    virtual void Hide();
    /// Selects the default widget if there is one, gamepad or not.
    void SelectDefault();
    /// Show or Hide on a panel that may be missing (nothing when `panel` is nullptr).
    static void ShowIfAny(Panel* panel) {
        if (panel) panel->Show();
    }
    static void HideIfAny(Panel* panel) {
        if (panel) panel->Hide();
    }

protected:
    void Start() override;

private:
    rs::Coroutine SetOffCR();
    /// Calls `f` on each tweener of the panel, its own first, then its descendants in hierarchy order.
    template <class F>
    void ForEachTweener(F f);

    /// The tweeners of the walk under way, kept so that showing and hiding a screen allocates nothing once warm.
    std::vector<UITweener*> _tweeners;
    bool _walking = false;
};

}  // namespace corvid::UI
