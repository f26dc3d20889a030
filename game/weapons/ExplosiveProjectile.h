#pragma once
// A projectile that leaves an explosion behind whenever it is deactivated: on its last hit, at the end of its
// lifetime, or when anything else puts it away. The explosion (a pooled entity with a Harmful) gets the
// projectile's damage and a scale that follows the projectile's size. Nothing explodes while the pool makes its
// copies, while the scene changes or while the game quits.
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/RuntimeState.h"
#include "game/weapons/Projectile.h"

namespace rs {
class Scene;
}
namespace corvid::Audio {
struct SoundEffectSO;
}

namespace corvid {

/// What an explosive keeps while it flies. A copy has not been initialized: it does not explode before its own
/// first update (the damage and size it was given stay).
struct ExplosiveProjectileRunTime {
protected:
    bool _initialized = false;
    bool _isQuitting = false;
    bool _subscribed = false;
};

class ExplosiveProjectile : public Projectile, public rs::RuntimeState<ExplosiveProjectileRunTime> {
public:
    ExplosiveProjectile() = default;

    /// Pool tag of the explosion template (registered by the scene's pool list).
    std::string explosionOPTag;
    /// Raised on every explosion (bind the explosion camera shake here); may stay empty.
    rs::Event<> cameraShaker;
    /// Explosion sound; may be none.
    Audio::SoundEffectSO* soundFX = nullptr;

    /// The damage handed to the explosion is the floor of `value`; the projectile's own Harmful is untouched.
    void SetDamage(float value) override;
    /// The explosion takes the size too.
    void SetSize(float size) override;

    std::int32_t damage() const { return _damage; }

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnSceneChanged(rs::Scene* oldScene, rs::Scene* newScene);
    void OnQuitting();
    void Explode();

    std::int32_t _damage = 0;
    rs::Vec3 _explosionSize{1, 1, 1};
};

}  // namespace corvid
