#pragma once
// Animates a line's texture (a laser's crackle): the frames are shown in order, each for secPerFrame seconds of
// scaled time, then again from the first when `loop`, otherwise the last one stays.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace rs {
class LineRenderer;
struct Sprite;
}  // namespace rs

namespace corvid {

class LineAnimator : public rs::Component {
public:
    LineAnimator() = default;
    /// A copy has not started animating.
    LineAnimator(const LineAnimator& other)
        : rs::Component(other),
          lineRenderer(other.lineRenderer),
          textures(other.textures),
          secPerFrame(other.secPerFrame),
          loop(other.loop) {}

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

    int _frame = -1;
    bool _started = false;
};

}  // namespace corvid
