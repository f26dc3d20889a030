#pragma once
// Slides an interface element in from one side of its resting place and back out again. The resting place is
// the anchored position the element has when the scene starts; hidden, it sits `moveAmount` units towards the
// side it enters from.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/tween/Easing.h"
#include "game/ui/UITweener.h"

namespace rs {
class RectTransform;
}

class MoveTween : public UITweener {
public:
    /// The side the element enters from.
    enum class Direction : std::uint8_t { Up = 0, Down = 1, Left = 2, Right = 3 };

    /// Curve of the slide in (the slide out is always linear).
    rs::Ease easeType = rs::Ease::Linear;
    Direction entranceFrom = Direction::Up;
    /// Interface units between the resting and the hidden place.
    float moveAmount = 0;
    /// From the resting to the hidden place; computed before the first update.
    rs::Vec3 moveVector{};
    /// The resting anchored position (x, y, 0); captured before the first update.
    rs::Vec3 startPosition{};

    void Show() override;
    void Hide() override;
    void SetOff() override;

    /// The offset of the hidden place for a direction and distance.
    static rs::Vec3 MoveVectorFor(Direction direction, float amount);

protected:
    void Start() override;

private:
    void MoveTo(rs::Vec3 target, float seconds, rs::Ease ease);
    void Apply(float t);

    rs::RectTransform* _rect = nullptr;
    rs::Vec2 _from{}, _to{};
    rs::TweenId _tween = 0;
};
