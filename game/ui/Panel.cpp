/*
 * Shows and hides a panel by switching its canvas group and passing the call to each UITweener
 * below it. Start leaves the panel non-interactive and sends the tweeners to their hidden state
 * one frame later. Show and Hide set interactivity first and then walk the tweeners.
 */
#include "game/ui/Panel.h"

#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "game/ui/UITweener.h"

namespace corvid::UI {

const rs::Reflect<Panel> kPanel = rs::Reflect<Panel>("Panel")
                                      .Field("gamepadDefaultSelectable", &Panel::gamepadDefaultSelectable)
                                      .Method("Show", &Panel::Show)
                                      .Method("Hide", &Panel::Hide)
                                      .Method("SelectDefault", &Panel::SelectDefault)
                                      .Method("SetInteractable", &Panel::SetInteractable);

// Defined here and not in the header, so only this file can instantiate it.
template <class F>
void Panel::ForEachTweener(F f) {
    // A tweener that shows or hides this same panel again while it is walked gets a list of its own.
    if (_walking) {
        std::vector<UITweener*> tweeners;
        entity().GetComponentsInChildren<UITweener>(tweeners);
        for (UITweener* t : tweeners) f(t);
        return;
    }
    // Set while `f` runs: a nested walk that cleared _tweeners would invalidate the loop below.
    _walking = true;
    _tweeners.clear();
    entity().GetComponentsInChildren<UITweener>(_tweeners);
    for (UITweener* t : _tweeners) f(t);
    _walking = false;
}

// The canvas group must be found before SetInteractable, which does nothing without one.
void Panel::Start() {
    canvasGroup = GetComponent<rs::CanvasGroup>();
    if (!canvasGroup) rs::Log::Error("Panel \"" + entity().name() + "\": the entity has no CanvasGroup");
    SetInteractable(false);
    StartCoroutine(SetOffCR());
}

rs::Coroutine Panel::SetOffCR() {
    // One frame later every tweener has captured its resting state; only then is it sent to its hidden one.
    co_await rs::NextFrame{};
    ForEachTweener([](UITweener* t) { t->SetOff(); });
}

bool Panel::interactable() const { return canvasGroup && canvasGroup->interactable; }

void Panel::SetInteractable(bool value) {
    if (!canvasGroup) return;
    canvasGroup->interactable = value;
    canvasGroup->blocksRaycasts = value;
}

// Interactivity comes first, so the default widget can already respond when it is selected.
void Panel::Show() {
    SetInteractable(true);
    ForEachTweener([](UITweener* t) { t->Show(); });
    rs::InputSystem* input = rs::InputSystem::Current();
    if (input && input->state().gamepadConnected && gamepadDefaultSelectable) gamepadDefaultSelectable->Select();
}

// The widgets stop responding before they start to move away, so a press during the animation has
// no effect.
void Panel::Hide() {
    SetInteractable(false);
    ForEachTweener([](UITweener* t) { t->Hide(); });
}

void Panel::SelectDefault() {
    if (gamepadDefaultSelectable) gamepadDefaultSelectable->Select();
}

}  // namespace corvid::UI
