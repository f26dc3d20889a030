/*
 * Remembers how two touch joysticks were authored, then rewrites their rectangles, image alphas
 * and radius from the comfort settings. Awake captures the authored numbers and subscribes to the
 * settings' change event; Start and each later change run Apply, which picks a zone for each stick
 * and hands it to Lay. Lay computes from the captured numbers rather than the current ones, so
 * applying it repeatedly does not accumulate. The capture therefore has to come before the first
 * Apply.
 */
#include "game/input/TouchControlsLayout.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/input/TouchJoystick.h"
#include "game/shared/ComfortSettings.h"

namespace corvid {
namespace {
const rs::Reflect<TouchControlsLayout> kTouchControlsLayout =
    rs::Reflect<TouchControlsLayout>("TouchControlsLayout")
        .Field("moveJoystick", &TouchControlsLayout::moveJoystick)
        .Field("aimJoystick", &TouchControlsLayout::aimJoystick)
        .Field("fixedInset", &TouchControlsLayout::fixedInset)
        .Method("Apply", &TouchControlsLayout::Apply);

rs::RectTransform* RectOf(rs::Entity* e) { return e ? e->GetComponent<rs::RectTransform>() : nullptr; }
rs::Image* ImageOf(rs::Entity* e) { return e ? e->GetComponent<rs::Image>() : nullptr; }
}  // namespace

// The captured flag makes this a one-time read: reading again after Lay would take scaled sizes
// and faded alphas for authored ones. An unset stick leaves the flag false, and Lay then skips it.
void TouchControlsLayout::Capture(TouchJoystick* stick, Authored& into) {
    if (!stick || into.captured) return;
    rs::Entity* base = stick->backGround.get();
    rs::Entity* knob = stick->handle.get();
    if (rs::RectTransform* rt = RectOf(&stick->entity())) {
        into.zone = rt->anchoredPosition;
        into.zoneSize = rt->sizeDelta;
    }
    if (rs::RectTransform* rt = RectOf(base)) {
        into.base = rt->anchoredPosition;
        into.baseSize = rt->sizeDelta;
    }
    if (rs::RectTransform* rt = RectOf(knob)) into.knobSize = rt->sizeDelta;
    if (rs::Image* image = ImageOf(base)) into.baseAlpha = image->color.a;
    if (rs::Image* image = ImageOf(knob)) into.knobAlpha = image->color.a;
    into.maxRadius = stick->maxRadius;
    into.captured = true;
}

void TouchControlsLayout::Awake() {
    // Before the joysticks' own first update, which takes the base's resting place.
    Capture(moveJoystick.get(), _move);
    Capture(aimJoystick.get(), _aim);
    ComfortSettings::changed.AddListener(this, &TouchControlsLayout::Apply);
    _listening = true;
}

void TouchControlsLayout::Start() { Apply(); }

void TouchControlsLayout::OnDestroy() {
    if (_listening) ComfortSettings::changed.RemoveListener(this, &TouchControlsLayout::Apply);
    _listening = false;
}

void TouchControlsLayout::Lay(TouchJoystick* stick, const Authored& authored, rs::Vec2 zone, bool zoneOnRight) {
    if (!stick || !authored.captured) return;
    const float size = ComfortSettings::StickSize();
    const float opacity = ComfortSettings::StickOpacity();
    const bool floating = ComfortSettings::FloatingSticks();
    if (rs::RectTransform* rt = RectOf(&stick->entity())) rt->anchoredPosition = zone;
    rs::Entity* base = stick->backGround.get();
    rs::Entity* knob = stick->handle.get();
    if (rs::RectTransform* rt = RectOf(base)) rt->sizeDelta = authored.baseSize * size;
    if (rs::RectTransform* rt = RectOf(knob)) rt->sizeDelta = authored.knobSize * size;
    if (rs::Image* image = ImageOf(base)) image->color.a = authored.baseAlpha * opacity;
    if (rs::Image* image = ImageOf(knob)) image->color.a = authored.knobAlpha * opacity;
    // Base, knob and travel grow by the same factor: at a size of 1.5 an authored radius of 38
    // becomes 57, and a full push still reports a length of 1.
    stick->maxRadius = authored.maxRadius * size;
    // Switching to fixed makes the joystick adopt the base's current place as its resting place,
    // so the mode is set first and SetRestingPlace below overwrites that.
    stick->SetIsDynamic(floating);
    // The base is anchored at the zone's centre; a fixed stick sits near the zone's outer lower corner.
    rs::Vec2 rest = authored.base;
    if (!floating) {
        // For an 800 by 600 zone and an inset of 190 on both axes, outward is 210, and the base
        // rests at (210, -110) in a right zone or (-210, -110) in a left one.
        const float outward = authored.zoneSize.x * 0.5f - fixedInset.x;
        rest = {zoneOnRight ? outward : -outward, -(authored.zoneSize.y * 0.5f - fixedInset.y)};
    }
    stick->SetRestingPlace(rest);
    stick->SetShowAtRest(!floating);
}

void TouchControlsLayout::Apply() {
    const bool left = ComfortSettings::LeftHanded();
    // The move stick's zone is the left one as authored; left-handed players steer on the right.
    const rs::Vec2 leftZone = _move.captured ? _move.zone : rs::Vec2{};
    const rs::Vec2 rightZone = _aim.captured ? _aim.zone : rs::Vec2{};
    // Only the zone positions are exchanged; each stick keeps its own captured sizes, alphas and
    // radius.
    Lay(moveJoystick.get(), _move, left ? rightZone : leftZone, left);
    Lay(aimJoystick.get(), _aim, left ? leftZone : rightZone, !left);
}

}  // namespace corvid
