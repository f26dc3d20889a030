#pragma once
// A chest dropped by champions and bosses. Touched by the player it announces "ChestPickup.ChestPickupEvent"
// (the battle pauses and opens the chest screen); once the game runs again it opens and sprays a fountain of
// experience pickups around itself, then goes away. A chest that is opening ignores further touches.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"

namespace rs {
class SpriteRenderer;
struct Sprite;
}  // namespace rs

namespace corvid {
class ObjectPooler;
}
namespace corvid::Audio {
struct SoundEffectSO;
}

namespace corvid::Pickups {

/// What a chest keeps while it opens; a copy has no fountain running.
struct ChestPickupRunTime {
    /// The pool, taken before the first update.
    ObjectPooler* OP = nullptr;

protected:
    rs::CoroutineHandle _xpFountainCoroutine;
};

class ChestPickup : public rs::Component, public rs::RuntimeState<ChestPickupRunTime> {
public:
    ChestPickup() = default;

    /// Posted (sender: this chest, no argument) when the player touches a closed chest.
    static constexpr std::string_view ChestPickupEvent = "ChestPickup.ChestPickupEvent";
    /// Seconds of battle time before the chest opens, and between two pickups of the fountain.
    static constexpr float kFountainStep = 0.1f;
    /// Seconds a sprayed pickup takes to land.
    static constexpr float kSprayFlightSeconds = 0.5f;

    /// Experience pickups in the fountain (template-set).
    int amountOfXP = 0;
    /// Pool tag of the experience pickup sprayed (template-set).
    std::string xpOPTag;
    /// The chest's sprite (template-set).
    rs::Ref<rs::SpriteRenderer> spriteRenderer;
    /// The two looks (template-set).
    const rs::Sprite* chestOpen = nullptr;
    const rs::Sprite* chestClosed = nullptr;
    /// Played for each sprayed pickup (template-set, optional).
    Audio::SoundEffectSO* xpSpawnSFX = nullptr;

    /// Whether the chest is opening.
    bool isOpening() const { return rs::Component::IsRunning(_xpFountainCoroutine); }

protected:
    void OnEnable() override;
    void Start() override;

private:
    void OnTriggerEnter2D(rs::Collider2D& other) override;
    rs::Coroutine XPFountainCR();
    void Show(const rs::Sprite* look);
};

}  // namespace corvid::Pickups
