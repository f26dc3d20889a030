/*
 * Redraws the two pictured sticks from the current ComfortSettings. Awake records the scene's
 * sizes and alphas once, then subscribes to the settings' change event. Refresh, run by that event
 * and by OnEnable, works from those recorded values and not from what is on screen, so repeated
 * refreshes don't compound. The subscription lasts until OnDestroy.
 */
#include "game/ui/TouchControlsPreview.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/shared/ComfortSettings.h"

namespace corvid::UI {
namespace {
const rs::Reflect<TouchControlsPreview> kTouchControlsPreview =
    rs::Reflect<TouchControlsPreview>("TouchControlsPreview")
        .Field("moveStick", &TouchControlsPreview::moveStick)
        .Field("aimStick", &TouchControlsPreview::aimStick)
        .Field("thumbMarks", &TouchControlsPreview::thumbMarks)
        .Field("assistCone", &TouchControlsPreview::assistCone)
        .Field("screenSize", &TouchControlsPreview::screenSize)
        .Field("previewScale", &TouchControlsPreview::previewScale)
        .Field("fixedInset", &TouchControlsPreview::fixedInset)
        .Field("thumbOffset", &TouchControlsPreview::thumbOffset)
        .Method("Refresh", &TouchControlsPreview::Refresh);

rs::RectTransform* RectOf(rs::Entity* e) { return e ? e->GetComponent<rs::RectTransform>() : nullptr; }
rs::Image* ImageOf(rs::Entity* e) { return e ? e->GetComponent<rs::Image>() : nullptr; }
// The first child counts as the knob. A stick without children gives null, which RectOf and
// ImageOf pass on, so callers need only test the final component.
rs::Entity* KnobOf(rs::Entity* stick) {
    return stick && !stick->children().empty() ? stick->children().front() : nullptr;
}
}  // namespace

void TouchControlsPreview::Capture(rs::Entity* stick, Authored& into) {
    // Captures once only: a later pass would read sizes Place has already scaled. With a stick
    // size of 1.5, a base of 100 would be recorded as 150 and next drawn at 225.
    if (!stick || into.captured) return;
    if (rs::RectTransform* rt = RectOf(stick)) into.baseSize = rt->sizeDelta;
    if (rs::RectTransform* rt = RectOf(KnobOf(stick))) into.knobSize = rt->sizeDelta;
    if (rs::Image* image = ImageOf(stick)) into.baseAlpha = image->color.a;
    if (rs::Image* image = ImageOf(KnobOf(stick))) into.knobAlpha = image->color.a;
    into.captured = true;
}

void TouchControlsPreview::Awake() {
    Capture(moveStick.get(), _move);
    Capture(aimStick.get(), _aim);
    ComfortSettings::changed.AddListener(this, &TouchControlsPreview::Refresh);
    _listening = true;
}

void TouchControlsPreview::OnEnable() { Refresh(); }

void TouchControlsPreview::OnDestroy() {
    if (_listening) ComfortSettings::changed.RemoveListener(this, &TouchControlsPreview::Refresh);
    _listening = false;
}

void TouchControlsPreview::Place(rs::Entity* stick, const Authored& authored, bool onRight, std::size_t mark) {
    if (!stick || !authored.captured) return;
    const float size = ComfortSettings::StickSize();
    const float opacity = ComfortSettings::StickOpacity();
    const bool floating = ComfortSettings::FloatingSticks();
    // The sign mirrors x about the preview's centre, so both sides share one formula.
    const float side = onRight ? 1.0f : -1.0f;
    rs::Vec2 at;
    if (floating) {
        // With the default fields, the right-hand stick lands at (320 + 60, -110) = (380, -110),
        // which previewScale turns into (95, -27.5).
        at = {side * (screenSize.x * 0.25f + thumbOffset.x), -thumbOffset.y};
    } else {
        // With the default fields, the right-hand stick lands at (640 - 190, -(360 - 190)) = (450,
        // -170), or (112.5, -42.5) once scaled.
        at = {side * (screenSize.x * 0.5f - fixedInset.x), -(screenSize.y * 0.5f - fixedInset.y)};
    }
    at = at * previewScale;
    if (rs::RectTransform* rt = RectOf(stick)) {
        rt->anchoredPosition = at;
        rt->sizeDelta = authored.baseSize * size;
    }
    if (rs::RectTransform* rt = RectOf(KnobOf(stick))) rt->sizeDelta = authored.knobSize * size;
    // Opacity multiplies the authored alpha, so base and knob keep their relative strength: 0.5 at
    // opacity 0.6 gives 0.3.
    if (rs::Image* image = ImageOf(stick)) image->color.a = authored.baseAlpha * opacity;
    if (rs::Image* image = ImageOf(KnobOf(stick))) image->color.a = authored.knobAlpha * opacity;
    if (mark < thumbMarks.size()) {
        if (rs::Entity* m = thumbMarks[mark].get()) {
            m->SetActive(floating);
            if (rs::RectTransform* rt = RectOf(m)) rt->anchoredPosition = at;
        }
    }
}

void TouchControlsPreview::Refresh() {
    const bool left = ComfortSettings::LeftHanded();
    // The sticks take opposite sides: left-handed puts the move stick on the right and the aim
    // stick on the left. The last argument is the index into thumbMarks.
    Place(moveStick.get(), _move, left, 0);
    Place(aimStick.get(), _aim, !left, 1);
    if (rs::Entity* cone = assistCone.get()) {
        cone->SetActive(ComfortSettings::AimAssist());
        if (rs::RectTransform* rt = RectOf(cone)) {
            // Reads the position Place has just given the aim stick, so this must come after both
            // Place calls.
            if (rs::RectTransform* aim = RectOf(aimStick.get())) rt->anchoredPosition = aim->anchoredPosition;
            // The cone points the way the pictured aim knob is pushed: up and toward the screen's middle.
            (void)rt;
            cone->transform().SetLocalScale({left ? -1.0f : 1.0f, 1.0f, 1.0f});
        }
    }
}

}  // namespace corvid::UI
