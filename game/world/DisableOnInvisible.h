#pragma once
// Ends a pooled entity's life when it leaves the screen (a bullet that missed): once its sprite has been on
// screen, the first frame in which no camera sees it any more deactivates the entity (back to the pool). An
// entity that starts off screen lives until it has been seen and left again.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rs {
class SpriteRenderer;
}

namespace corvid {

class DisableOnInvisible : public rs::Component {
public:
    /// Whether the entity's sprite was on screen at the last check.
    bool isVisible() const { return _visible; }
    /// Whether any enabled camera sees the renderer: it is enabled, has a sprite and its bounds overlap the view.
    static bool IsSeen(const rs::SpriteRenderer& renderer);

protected:
    void Awake() override;
    void OnEnable() override { _visible = false; }

private:
    // After the frame's movement and tweens, on the picture about to be drawn.
    void LateUpdate() override;

    rs::Ref<rs::SpriteRenderer> _renderer;
    bool _visible = false;
};

}  // namespace corvid
