#pragma once
// A frame-by-frame sprite animation without an animator controller (explosions, sparks, pickups glinting):
// each time it is enabled it shows `sprites` in order, `secPerFrame` seconds of scaled time each, and starts
// again after the last when `loop` is set; otherwise the last frame stays. Disabling stops it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace rs {
class SpriteRenderer;
struct Sprite;
}  // namespace rs

namespace corvid {

class SpriteFX : public rs::Component {
public:
    /// The renderer that shows the frames; when not set, the one on this entity.
    rs::Ref<rs::SpriteRenderer> spriteRenderer;
    /// Seconds of scaled time each frame is shown.
    float secPerFrame = 0.1f;
    bool loop = false;
    /// The frames, in order (owned by the render system).
    std::vector<const rs::Sprite*> sprites;

    /// Whether the frames are still being stepped through.
    bool isPlaying() const { return rs::Component::IsRunning(_play); }

protected:
    void OnEnable() override;
    void OnDisable() override { StopCoroutine(_play); }

private:
    rs::Coroutine PlayCR();

    rs::CoroutineHandle _play;
};

}  // namespace corvid
