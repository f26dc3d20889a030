#pragma once
// Base of the widgets a player can point at, press and reach by navigation (buttons, toggles, sliders). It
// tints its target graphic by state and moves the selection to the nearest neighbour in a navigation direction.
// Game widgets derive from it (or from Button) and override the handlers, calling the base first.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"

namespace rs {

class UiSystem;

enum class SelectionState : std::uint8_t { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
public:
    /// Whether the widget responds; the canvas groups above may switch it off as well.
    bool interactable = true;
    /// The graphic tinted by state; the widget's own graphic when left empty.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    /// Whether navigation may land on this widget.
    bool navigable = true;

    void SetInteractable(bool value) { interactable = value; }
    /// Interactable itself and allowed by its canvas groups, and active.
    bool IsInteractable() const;
    /// Gives this widget the event system's selection.
    void Select();

    SelectionState currentState() const;
    bool isPointerInside() const { return _pointerInside; }
    bool isPointerDown() const { return _pointerDown; }
    bool hasSelection() const { return _hasSelection; }

    /// The widget navigation reaches from here in `dir`: among the other navigable, interactable widgets, the one
    /// whose centre lies most squarely and most closely in that direction (score cos(angle) / distance, measured
    /// from this widget's edge). nullptr when none lies that way.
    Selectable* FindSelectable(MoveDirection dir) const;
    /// Centre of the widget's rectangle in screen pixels.
    Vec2 screenCenter() const;

    /// Applies the tint of the current state to the target graphic.
    void UpdateVisual();

    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnMove(AxisEventData& data) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    UiSystem* _ui = nullptr;
    bool _pointerInside = false;
    bool _pointerDown = false;
    bool _hasSelection = false;
};

}  // namespace rs
