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

namespace {
/// The tweeners of the panel, its own first, then its descendants in hierarchy order.
void Tweeners(const rs::Entity& root, std::vector<UITweener*>& out) { root.GetComponentsInChildren<UITweener>(out); }
}  // namespace

void Panel::Start() {
    canvasGroup = GetComponent<rs::CanvasGroup>();
    if (!canvasGroup) rs::Log::Error("Panel \"" + entity().name() + "\": the entity has no CanvasGroup");
    SetInteractable(false);
    StartCoroutine(SetOffCR());
}

rs::Coroutine Panel::SetOffCR() {
    // One frame later every tweener has captured its resting state; only then is it sent to its hidden one.
    co_await rs::NextFrame{};
    std::vector<UITweener*> tweeners;
    Tweeners(entity(), tweeners);
    for (UITweener* t : tweeners) t->SetOff();
}

bool Panel::interactable() const { return canvasGroup && canvasGroup->interactable; }

void Panel::SetInteractable(bool value) {
    if (!canvasGroup) return;
    canvasGroup->interactable = value;
    canvasGroup->blocksRaycasts = value;
}

void Panel::Show() {
    SetInteractable(true);
    std::vector<UITweener*> tweeners;
    Tweeners(entity(), tweeners);
    for (UITweener* t : tweeners) t->Show();
    rs::InputSystem* input = rs::InputSystem::Current();
    if (input && input->state().gamepadConnected && gamepadDefaultSelectable) gamepadDefaultSelectable->Select();
}

void Panel::Hide() {
    SetInteractable(false);
    std::vector<UITweener*> tweeners;
    Tweeners(entity(), tweeners);
    for (UITweener* t : tweeners) t->Hide();
}

void Panel::SelectDefault() {
    if (gamepadDefaultSelectable) gamepadDefaultSelectable->Select();
}

}  // namespace corvid::UI
