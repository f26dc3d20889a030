/*
 * Keeps a number within a range and shows it through the anchors of a fill and a handle rectangle.
 * Presses and drags turn a screen position into a fraction of the track, while navigation along
 * the slider's axis adds a step to the value. Set clamps, rounds, stores, redraws and then
 * notifies. UpdateVisuals here moves the rectangles; the inherited UpdateVisual only tints.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace rs {

namespace {
// The comma operator runs the enum registration during static initialisation and leaves true as
// the constant's value.
const bool kSliderDirections =
    (ReflectEnum<SliderDirection>("SliderDirection", {{"LeftToRight", SliderDirection::LeftToRight},
                                                      {"RightToLeft", SliderDirection::RightToLeft},
                                                      {"BottomToTop", SliderDirection::BottomToTop},
                                                      {"TopToBottom", SliderDirection::TopToBottom}}),
     true);
}  // namespace

const Reflect<Slider> kSlider = Reflect<Slider>("Slider")
                                    .Base<Selectable>()
                                    .Field("minValue", &Slider::minValue)
                                    .Field("maxValue", &Slider::maxValue)
                                    .Field("wholeNumbers", &Slider::wholeNumbers)
                                    .Field("value", &Slider::value)
                                    .Field("direction", &Slider::direction)
                                    .Field("fillRect", &Slider::fillRect)
                                    .Field("handleRect", &Slider::handleRect)
                                    .Field("onValueChanged", &Slider::onValueChanged)
                                    .Method("SetValue", &Slider::SetValue)
                                    .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Passes the stored value through the clamping and rounding of Set without telling the
    // listeners.
    Set(value, false);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A range given backwards still works: from 10 to 0, the
    // value 2.5 gives -7.5 / -10 = 0.75.
    if (maxValue == minValue) return 0;
    return Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::Set(float v, bool notify) {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    // Compared after clamping and rounding, so pushing a slider beyond its end does not notify
    // again. The value and the visuals are updated before the call, so listeners find the new
    // state.
    const bool changed = v != value;
    value = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    // From here `n` is a position along the axis, not the share of the value. A reversed slider at
    // 0.25 has n = 0.75: its fill spans 0.75 to 1 and its handle sits at 0.75.
    if (reversed()) n = 1 - n;
    const int axis = horizontal() ? 0 : 1;
    if (RectTransform* fill = fillRect.get()) {
        Vec2 aMin{0, 0}, aMax{1, 1};
        float* lo = axis == 0 ? &aMin.x : &aMin.y;
        float* hi = axis == 0 ? &aMax.x : &aMax.y;
        if (reversed()) *lo = n;
        else *hi = n;
        fill->anchorMin = aMin;
        fill->anchorMax = aMax;
    }
    if (RectTransform* handle = handleRect.get()) {
        Vec2 aMin{0, 0}, aMax{1, 1};
        // Both anchors meet at one point along the axis, so the handle's length there comes from
        // its sizeDelta alone; across the axis it spans its parent.
        if (axis == 0) aMin.x = aMax.x = n;
        else aMin.y = aMax.y = n;
        handle->anchorMin = aMin;
        handle->anchorMax = aMax;
    }
}

void Slider::UpdateFromPointer(Vec2 screen) {
    // The track is the handle's parent (or the fill's, or the slider itself).
    const Entity* trackEntity = &entity();
    if (RectTransform* h = handleRect.get(); h && h->entity().parent()) trackEntity = h->entity().parent();
    else if (RectTransform* f = fillRect.get(); f && f->entity().parent()) trackEntity = f->entity().parent();
    const RectTransform* track = trackEntity->GetComponent<RectTransform>();
    if (!track) return;
    const UiRect r = track->screenRect();
    const Vec2 p = screen - _grabOffset;
    float n;
    if (horizontal()) {
        // A track without width gives no fraction, so the value is left alone.
        if (r.width <= 0) return;
        n = (p.x - r.x) / r.width;
    } else {
        if (r.height <= 0) return;
        // For a track from y 100 to 300, a pointer at y 150 gives 150 / 200 = 0.75.
        n = (r.yMax() - p.y) / r.height;  // screen y grows downward, the slider's value upward
    }
    n = Clamp01(n);
    // Undoes the mirroring that UpdateVisuals applies, so the handle ends up under the pointer.
    if (reversed()) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!IsInteractable()) return;
    // Pressing on the handle grabs it where it was pressed; pressing the track jumps the handle there.
    _grabOffset = {};
    if (RectTransform* h = handleRect.get()) {
        const UiRect hr = h->screenRect();
        // Pressing at x 306 on a handle centred at 300 stores an offset of 6. UpdateFromPointer
        // subtracts it, so the handle does not jump, and later drags keep the same offset.
        if (hr.Contains(data.position)) _grabOffset = data.position - hr.center();
    }
    UpdateFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) UpdateFromPointer(data.position);
}

void Slider::OnMove(AxisEventData& data) {
    if (!IsInteractable()) {
        // A slider that cannot be changed still lets navigation pass on to a neighbour, even along
        // its own axis.
        Selectable::OnMove(data);
        return;
    }
    const float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
    const bool alongAxis = horizontal() ? (data.moveDir == MoveDirection::Left || data.moveDir == MoveDirection::Right)
                                        : (data.moveDir == MoveDirection::Up || data.moveDir == MoveDirection::Down);
    if (!alongAxis) {
        Selectable::OnMove(data);
        return;
    }
    const bool increase = data.moveDir == MoveDirection::Right || data.moveDir == MoveDirection::Up;
    // Reversing swaps the sign so that the handle moves the way the key points: on a reversed
    // horizontal slider, Left adds a step and the handle goes left.
    SetValue(value + ((increase != reversed()) ? step : -step));
}

}  // namespace rs
