#pragma once
// Base of the pickups the player attracts (experience, hearts). When the player's attraction area (tag
// "Pickupper") touches it, the pickup flies to the player in 0.3 s of battle time (the flight halts while the
// game is paused), is used, plays its sound and goes back to the pool. A pickup in flight ignores further
// touches.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"

namespace corvid::Audio {
struct SoundEffectSO;
}

namespace corvid::Pickups {

/// What a pickup keeps while it flies to its picker; a copy is not flying.
struct PickupRunTime {
    /// The running collection, or none.
    rs::CoroutineHandle pickUpCoroutine;
};

class Pickup : public rs::Component, public rs::RuntimeState<PickupRunTime> {
public:
    Pickup() = default;

    /// Seconds of battle time the flight to the player takes.
    static constexpr float kFlightSeconds = 0.3f;

    /// Played when collected (template-set, optional).
    Audio::SoundEffectSO* soundFX = nullptr;

    /// What collecting gives; `pickupper` is the attraction area that collected it. Nothing in the base.
    virtual void UsePickup(rs::Entity& pickupper);

    /// Whether the pickup is flying to the player.
    bool isFlying() const { return rs::Component::IsRunning(pickUpCoroutine); }

private:
    void OnTriggerEnter2D(rs::Collider2D& other) override;
    rs::Coroutine PickupCR(rs::Ref<rs::Entity> pickupper);
};

}  // namespace corvid::Pickups
