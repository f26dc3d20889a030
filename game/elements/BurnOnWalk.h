#pragma once
// A trail of fire: every distanceToCast units its carrier walks, the enemies around it (every collider within
// `range` whose entity is tagged exactly "Enemy") are set on fire with burnDamage and flash, with a burst of
// particles and a sound. Attached to the player by a powerup; it follows the player as a child.
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"

namespace rs {
class Collider2D;
class ParticleEmitter;
}  // namespace rs

namespace corvid {
namespace Audio {
struct SoundEffectSO;
}
}  // namespace corvid

namespace corvid::PowerupSystem {

class BurnSystem;

/// What a BurnOnWalk keeps while it walks; a copy has walked nowhere yet.
struct BurnOnWalkRunTime {
    /// The battle's burn system, taken before the first update.
    BurnSystem* BS = nullptr;
    /// Units walked since the last cast.
    float _distanceCtr = 0;
    /// The position of the previous frame and of this one (x, y count).
    rs::Vec3 _lastPos{};
    rs::Vec3 _currPos{};

protected:
    /// Results of the cast's circle query, reused.
    std::array<rs::Collider2D*, 256> _hits{};
};

class BurnOnWalk : public rs::Component, public rs::RuntimeState<BurnOnWalkRunTime> {
public:
    BurnOnWalk() = default;

    /// Played at every cast; may be none.
    rs::Ref<rs::ParticleEmitter> particles;
    /// Played at every cast; may be none.
    Audio::SoundEffectSO* soundFX = nullptr;
    /// Radius of a cast, world units.
    float range = 1;
    /// World units walked between casts.
    float distanceToCast = 1;
    std::int32_t burnDamage = 1;

protected:
    /// Takes the burn system; both remembered positions become the current one.
    void Start() override;
    /// Counts the distance walked since the previous frame and casts once it reaches distanceToCast (once per
    /// frame at most).
    void Update() override;

private:
    void Cast();
};

}  // namespace corvid::PowerupSystem
