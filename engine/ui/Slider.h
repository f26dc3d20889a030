#pragma once
// A value between `minValue` and `maxValue` chosen by pressing or dragging along the track, or by navigation
// left and right (a horizontal slider) while selected. The fill rectangle stretches up to the value and the
// handle sits at it; both are placed by their anchors inside their parents, which span the track.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace rs {

class RectTransform;

enum class SliderDirection : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    /// Round the value to whole numbers.
    bool wholeNumbers = false;
    float value = 0;
    SliderDirection direction = SliderDirection::LeftToRight;
    /// Stretched from the start of the track up to the value; optional.
    Ref<RectTransform> fillRect;
    /// Placed at the value; its parent is the track the pointer is measured against. Optional.
    Ref<RectTransform> handleRect;
    /// Raised with the new value on every change (not by SetValueWithoutNotify); bindable from scenes.
    Event<float> onValueChanged;

    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    /// The value as a fraction 0..1 of the range.
    float normalizedValue() const;
    void SetNormalizedValue(float n) { SetValue(Lerp(minValue, maxValue, n)); }
    /// Places the fill and the handle for the current value.
    void UpdateVisuals();

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    bool UsesDragThreshold() const override { return false; }
    void OnMove(AxisEventData& data) override;

protected:
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    void UpdateFromPointer(Vec2 screen);
    bool horizontal() const {
        return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    }
    bool reversed() const {
        return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    }
    /// Pixels from the pressed point to the handle's centre, kept while dragging a grabbed handle.
    Vec2 _grabOffset{};
};

}  // namespace rs
