/*
 * Slides an interface element between its scene position and a place off to one side. Start
 * records the resting position and works out the offset; Show, Hide and SetOff then pick a target
 * and hand it to MoveTo, which either jumps there or starts a tween that calls Apply with its
 * progress.
 */
#include "game/ui/MoveTween.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace {
// The comma expression runs the enum registration during static initialisation and discards its
// result; standing above kMoveTween, it is initialised before the type's fields are registered.
const bool kDirections =
    (rs::ReflectEnum<MoveTween::Direction>("MoveTween.Direction", {{"Up", MoveTween::Direction::Up},
                                                                   {"Down", MoveTween::Direction::Down},
                                                                   {"Left", MoveTween::Direction::Left},
                                                                   {"Right", MoveTween::Direction::Right}}),
     true);
}  // namespace

const rs::Reflect<MoveTween> kMoveTween = rs::Reflect<MoveTween>("MoveTween")
                                              .Base<UITweener>()
                                              .Field("easeType", &MoveTween::easeType)
                                              .Field("entranceFrom", &MoveTween::entranceFrom)
                                              .Field("moveAmount", &MoveTween::moveAmount);

rs::Vec3 MoveTween::MoveVectorFor(Direction direction, float amount) {
    switch (direction) {
        case Direction::Up: return {0, amount, 0};
        case Direction::Down: return {0, -amount, 0};
        case Direction::Left: return {-amount, 0, 0};
        case Direction::Right: return {amount, 0, 0};
    }
    return {};
}

void MoveTween::Start() {
    _rect = GetComponent<rs::RectTransform>();
    // Worked out once here: Left with an amount of 300 gives (-300, 0), so an element resting at
    // (50, 20) hides at (-250, 20).
    moveVector = MoveVectorFor(entranceFrom, moveAmount);
    if (!_rect) {
        rs::Log::Error("MoveTween on \"" + entity().name() + "\": the entity has no RectTransform to move");
        return;
    }
    startPosition = {_rect->anchoredPosition.x, _rect->anchoredPosition.y, 0};
}

void MoveTween::Show() { MoveTo(startPosition, duration, easeType); }

void MoveTween::Hide() { MoveTo(startPosition + moveVector, duration, rs::Ease::Linear); }

void MoveTween::SetOff() { MoveTo(startPosition + moveVector, 0, rs::Ease::Linear); }

void MoveTween::MoveTo(rs::Vec3 target, float seconds, rs::Ease ease) {
    if (!_rect) return;
    // The old tween is stopped first so that two never write the same position; starting from the
    // current place lets a Show during a Hide turn round without a jump.
    Stop(_tween);
    _from = _rect->anchoredPosition;
    _to = {target.x, target.y};
    rs::TweenSystem* tweens = rs::TweenSystem::Current();
    if (seconds <= 0 || !tweens) {
        // Without a tween library (a headless tool) the element still ends up where it belongs.
        Apply(1);
        return;
    }
    auto step = rs::Delegate<void(float)>::BindLambda(this, [self = this](float t) { self->Apply(t); });
    _tween = tweens->Value(this, 0, 1, seconds, step).SetEase(ease).SetIgnoreTimeScale().id();
}

void MoveTween::Apply(float t) {
    // Progress is not clamped here: from -250 to 50, 0.5 gives -100 and an overshooting 1.1 gives
    // 80.
    if (_rect) _rect->anchoredPosition = _from + (_to - _from) * t;
}
