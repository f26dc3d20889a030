#pragma once
// A floating damage number, taken from the pool by a DamagePopupSpawner. Each activation it jumps a little off
// the hit point, drifts up and sideways while slowing down, grows to twice its size over its first 0.3 seconds,
// blinks `fadeColor1` and then turns `fadeColor2` near the end of its `lifetime`, and goes back to the pool.
//
// The number is an interface label in the world: the popup entity carries a Canvas (camera space, so numbers
// are part of the world's picture under the HUD) and its label `tmp` sits on a child with a RectTransform. After
// the frame's updates the popup pins the label's pivot to the screen point of its own world position, through
// the main camera, and gives the label its own scale.
//
// In a crowd the numbers must not bury the player: a small hit is drawn smaller than a big one (`smallHitScale`
// for a hit of 1, full size from `fullSizeAmount` up), and a spawner may add the hits that follow quickly on one
// enemy to the number still rising from its last one (DamagePopupSpawner::mergeSeconds).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"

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
    /// The label's size for a hit of 1 point, as a share of its full size (1: every number the same size).
    float smallHitScale = 1;
    /// Hits of at least this many points are drawn at full size; smaller ones shrink toward `smallHitScale`.
    int fullSizeAmount = 1;

    /// Whether the rise is running.
    bool isRising() const { return rs::Component::IsRunning(_rise); }

    /// Writes the absolute value of `amount` in decimal on the label and sizes the label for it.
    void ShowAmount(long long amount);
    /// The number shown (absolute value).
    long long amount() const { return _state.amount; }
    /// The label's size for the number shown, as a share of its full size.
    float amountScale() const { return _state.amountScale; }
    /// Counts the popup's activations, so a spawner can tell whether the popup it showed last is still its own.
    std::uint32_t showing() const { return _state.showing; }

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
    struct State {
        long long amount = 0;
        float amountScale = 1;
        std::uint32_t showing = 0;
    };
    rs::RuntimeState<State> _state;
};

}  // namespace corvid
