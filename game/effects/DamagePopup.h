#pragma once
// A floating damage number, taken from the pool by a DamagePopupSpawner. Each activation it jumps a little off
// the hit point, drifts up and sideways while slowing down, grows to twice its size over its first 0.3 seconds,
// blinks `fadeColor1` and then turns `fadeColor2` near the end of its `lifetime`, and goes back to the pool.
//
// The number is an interface label in the world: the popup entity carries a Canvas (camera space, so numbers
// are part of the world's picture under the HUD) and its label `tmp` sits on a child with a RectTransform. After
// the frame's updates the popup pins the label's pivot to the screen point of its own world position, through
// the main camera, and gives the label its own scale.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rs {
class Text;
}

namespace corvid {

class DamagePopup : public rs::Component {
public:
    /// Outline width given to the label on creation (the thickest outline the label draws).
    static constexpr float kOutlineWidth = 25;

    /// The label that shows the number.
    rs::Ref<rs::Text> tmp;
    /// Seconds of scaled time from activation to the return to the pool.
    float lifetime = 1;
    /// The blink near the end, and the last colour (also the outline's colour).
    rs::Color fadeColor1 = rs::Color::White();
    rs::Color fadeColor2 = rs::Color::White();
    /// The label's colour when the popup was created; every activation starts from it.
    rs::Color _startColor = rs::Color::White();

    /// Whether the rise is running.
    bool isRising() const { return rs::Component::IsRunning(_rise); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void LateUpdate() override;
    rs::Coroutine RiseCR();
    /// Puts the label over the popup's world position at the popup's scale.
    void PlaceLabel();

    rs::CoroutineHandle _rise;
};

}  // namespace corvid
