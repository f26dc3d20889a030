#pragma once
// Grows an interface element from a small (or flattened) size to its full size when shown, and shrinks it back
// when hidden. Hidden scale is (startScaleX, startScaleY); resting scale is (1, 1).
#include "engine/tween/Easing.h"
#include "game/ui/UITweener.h"

class ScaleTween : public UITweener {
public:
    /// Curve of the growth (shrinking is always linear).
    rs::Ease easeType = rs::Ease::Linear;
    float startScaleX = 1;
    float startScaleY = 1;

    void Show() override;
    void Hide() override;
    /// Shrinks to the hidden scale over `duration`, like Hide.
    void SetOff() override;

protected:
    void Awake() override;

private:
    void ScaleTo(float x, float y, rs::Ease ease);

    rs::TweenId _tweenX = 0, _tweenY = 0;
};
