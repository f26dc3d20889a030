/*
 * Shows an amount on a canvas label that rises, grows and changes colour, then deactivates its
 * entity. Enabling restores the colour and starts RiseCR, which moves and scales the popup's own
 * transform in the world; LateUpdate projects that transform onto the label. ShowAmount sets the
 * text and a size factor that PlaceLabel multiplies in.
 */
#include "game/effects/DamagePopup.h"

#include <algorithm>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace corvid {
namespace {
const rs::Reflect<DamagePopup> kDamagePopup = rs::Reflect<DamagePopup>("DamagePopup")
                                                  .Field("tmp", &DamagePopup::tmp)
                                                  .Field("lifetime", &DamagePopup::lifetime)
                                                  .Field("fadeColor1", &DamagePopup::fadeColor1)
                                                  .Field("fadeColor2", &DamagePopup::fadeColor2)
                                                  .Field("smallHitScale", &DamagePopup::smallHitScale)
                                                  .Field("fullSizeAmount", &DamagePopup::fullSizeAmount);

// Scales the offset down to maxDistance: 0.5 apart with a step of 0.1 moves a fifth of the way. A
// step that would reach or pass the target returns the target itself.
rs::Vec3 MoveTowards(rs::Vec3 from, rs::Vec3 to, float maxDistance) {
    const rs::Vec3 d = to - from;
    const float length = d.Length();
    if (length <= maxDistance || length == 0) return to;
    return from + d * (maxDistance / length);
}
}  // namespace

void DamagePopup::Awake() {
    rs::Text* label = tmp.get();
    if (!label) {
        rs::Log::Warning("DamagePopup on \"" + entity().Path() + "\" has no label (tmp).");
        return;
    }
    // Saved before any fade, since RiseCR overwrites the label's colour and OnEnable restores this
    // one for the next showing.
    _startColor = label->color;
    label->outlineWidth = kOutlineWidth;
    label->outlineColor = fadeColor2;
}

void DamagePopup::OnEnable() {
    ++_state.showing;
    if (rs::Text* label = tmp.get()) label->color = _startColor;
    _rise = StartCoroutine(RiseCR());
}

void DamagePopup::OnDisable() {
    StopCoroutine(_rise);
    if (rs::TweenSystem* tweens = rs::TweenSystem::Current()) tweens->Cancel(entity());
}

rs::Coroutine DamagePopup::RiseCR() {
    rs::Transform& t = transform();
    const float jumpX = rs::Random::Range(-0.5f, 0.5f);
    const float jumpY = rs::Random::Range(-0.5f, 0.5f);
    t.SetPosition(t.position() + rs::Vec3{jumpX, jumpY, 0});
    const rs::Vec3 start = t.position();
    const rs::Vec3 goal{start.x + rs::Random::Range(-0.5f, 0.5f), start.y + 0.5f, 0};
    t.SetLocalScale(rs::Vec3::One());
    float elapsed = 0;
    while (elapsed < lifetime) {
        const float dt = rs::Time::deltaTime();
        // Speed falls linearly from 0.5 units a second to 0 over the lifetime. With a lifetime of
        // 1 s that covers about 0.25 units, short of the goal, which then only sets the direction.
        t.SetPosition(MoveTowards(t.position(), goal, dt * (1 - elapsed / lifetime) * 0.5f));
        if (elapsed < 0.3f * lifetime) {
            // Growth stops at 30% of the lifetime, just under 1 + lifetime: with a lifetime of 1 s
            // the scale goes from 1 to almost 2.
            const float s = 1 + elapsed / 0.3f;
            t.SetLocalScale({s, s, s});
        }
        if (rs::Text* label = tmp.get()) {
            // Between the two windows the label keeps the colour it has. A long frame can step
            // over the first window, and the label then goes straight to fadeColor2.
            if (elapsed > 0.8f * lifetime && elapsed < 0.89f * lifetime) label->color = fadeColor1;
            if (elapsed > 0.9f * lifetime) label->color = fadeColor2;
        }
        elapsed += dt;
        co_await rs::NextFrame{};
    }
    // Cleared before deactivating, since OnDisable stops whatever coroutine _rise names, and that
    // would be this one.
    _rise = {};
    entity().SetActive(false);
}

void DamagePopup::ShowAmount(long long amount) {
    _state.amount = amount < 0 ? -amount : amount;
    // At 1 the divisor below would be zero, so such thresholds show every amount at full size.
    if (fullSizeAmount <= 1) {
        _state.amountScale = 1;
    } else {
        // With smallHitScale 0.5 and fullSizeAmount 101, an amount of 51 gives a share of 0.5 and
        // a scale of 0.75. An amount of 0 gives a negative share, which the clamp raises to 0.
        const float share = static_cast<float>(_state.amount - 1) / static_cast<float>(fullSizeAmount - 1);
        _state.amountScale = rs::Lerp(smallHitScale, 1.0f, std::clamp(share, 0.0f, 1.0f));
    }
    if (rs::Text* label = tmp.get()) label->SetText(std::to_string(_state.amount));
}

// Repeated each frame because both the popup and the camera may have moved.
void DamagePopup::LateUpdate() { PlaceLabel(); }

// Converts the popup's world position to screen, then canvas, then the parent's local units. When
// a link in that chain is missing, the label stays as it was.
void DamagePopup::PlaceLabel() {
    rs::Text* label = tmp.get();
    const rs::Camera* camera = rs::Camera::main();
    if (!label || !camera) return;
    auto* rect = label->GetComponent<rs::RectTransform>();
    rs::Entity* holder = label->entity().parent();
    if (!rect || !holder) return;
    // The frame of the label's parent names the root canvas above it, which is the label's own root canvas
    // unless the parent has none and the label a canvas of its own.
    const rs::RectTransform::Frame parent = rs::RectTransform::Resolve(*holder);
    rs::Canvas* canvas = parent.canvas;
    if (!canvas) {
        rs::Canvas* own = label->GetComponent<rs::Canvas>();
        canvas = own && own->enabled() ? own : nullptr;
    }
    if (!canvas) return;
    const rs::Vec2 screen = camera->WorldToScreen(transform().position().xy());
    const rs::Vec2 point = canvas->ScreenToCanvasPoint(screen);
    // Undo the frame of the label's parent, then its anchors, so that its pivot lands on the point.
    if (parent.scale.x == 0 || parent.scale.y == 0) return;
    const rs::Vec2 local{(point.x - parent.origin.x) / parent.scale.x, (point.y - parent.origin.y) / parent.scale.y};
    // The reference point lies at the pivot's share between the anchors: anchors 0 and 1 with
    // pivot 0.5 give the middle of the parent's rect.
    const rs::Vec2 anchor{
        parent.rect.x + rs::Lerp(rect->anchorMin.x, rect->anchorMax.x, rect->pivot.x) * parent.rect.width,
        parent.rect.y + rs::Lerp(rect->anchorMin.y, rect->anchorMax.y, rect->pivot.y) * parent.rect.height};
    rect->anchoredPosition = local - anchor;
    // The amount's factor is kept apart from the transform because RiseCR overwrites the local
    // scale; a popup at 1.5 with a factor of 0.75 gives 1.125.
    label->transform().SetLocalScale(transform().lossyScale() * _state.amountScale);
}

}  // namespace corvid
