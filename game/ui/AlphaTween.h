#pragma once
// Fades an interface element in when shown and out when hidden, through the canvas group on its entity.
#include "engine/core/Ref.h"
#include "game/ui/UITweener.h"

namespace rs {
class CanvasGroup;
}

namespace corvid::UI {

class AlphaTween : public UITweener {
public:
    /// The canvas group faded; found on the entity on creation.
    rs::Ref<rs::CanvasGroup> canvasGroup;

    /// Fades to opacity 1 over `duration`.
    void Show() override;
    /// Fades to opacity 0 over `duration`.
    void Hide() override;
    /// Opacity 0 at once.
    void SetOff() override;

protected:
    void Awake() override;

private:
    void FadeTo(float alpha, float seconds);
    void Apply(float alpha);

    rs::TweenId _tween = 0;
};

}  // namespace corvid::UI
