#pragma once
// Animates a line's texture (a laser's crackle): the frames are shown in order, each for secPerFrame seconds of
// scaled time, then again from the first when `loop`, otherwise the last one stays.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"

namespace rs {
class LineRenderer;
struct Sprite;
}  // namespace rs

namespace corvid {

/// What a line animator keeps while it plays; a copy starts before its first frame.
struct LineAnimatorRunTime {
protected:
    int _frame = -1;
    bool _started = false;
};

class LineAnimator : public rs::Component, public rs::RuntimeState<LineAnimatorRunTime> {
public:
    LineAnimator() = default;

    /// The line textured (template-set).
    rs::Ref<rs::LineRenderer> lineRenderer;
    /// The frames, in order (template-set).
    std::vector<const rs::Sprite*> textures;
    /// Seconds each frame is shown.
    float secPerFrame = 0.1f;
    /// Start again after the last frame.
    bool loop = false;

    /// Index in textures of the frame shown now (-1 before the first).
    int frame() const { return _frame; }

protected:
    void Start() override;
    /// A laser fired again animates again from its first frame.
    void OnEnable() override;

private:
    rs::Coroutine AnimateCR();
    void Show(int index);

    // The component base keeps a flag of the same name.
    using LineAnimatorRunTime::_started;
};

}  // namespace corvid
