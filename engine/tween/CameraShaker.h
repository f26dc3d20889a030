#pragma once
// The one camera shaker of the game: two 2D shakes that offset a camera entity's local position and rotation,
// and a global switch (the player's camera-shake option). Shakes run on real time, so a shake started just before
// a pause still settles, and several at once add up. Give it the camera's entity; the shaker owns that entity's
// local pose while shaking, so make the camera a child of whatever follows the player.
//
//   rs::CameraShaker shaker;        // becomes CameraShaker::Current()
//   runtime.AddSystem(shaker);
//   shaker.SetCamera(cameraEntity);
#include <array>

#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace rs {

class CameraShaker final : public EngineSystem {
public:
    static constexpr int kMaxShakes = 16;

    CameraShaker();
    ~CameraShaker() override;
    CameraShaker(const CameraShaker&) = delete;
    CameraShaker& operator=(const CameraShaker&) = delete;

    /// The shaker of the process, or nullptr.
    static CameraShaker* Current();

    /// Global on/off switch. Turning it off stops every running shake and puts the camera back.
    static bool enabled() { return _enabled; }
    static void SetEnabled(bool on);
    /// Global strength: every shake's offset and turn are multiplied by it (1: as asked; clamped to 0..1).
    static float strength() { return _strength; }
    static void SetStrength(float strength);

    /// The entity shaken; its local pose now is where it rests. nullptr: none (running shakes stop).
    void SetCamera(Entity* camera);
    /// The entity shaken, or nullptr.
    Entity* camera() const { return _camera.get(); }

    /// A short shake: `bounces` swings back and forth, `frequency` swings per second, each weaker than the one
    /// before; up to `positionStrength` world units and `rotationStrength` degrees.
    void ShortShake2D(float positionStrength, float rotationStrength, float frequency = 25, int bounces = 5);
    /// An explosion: a rough tremble that dies out over `duration` seconds, up to `positionStrength` world units
    /// and `rotationStrength` degrees at its start.
    void ExplosionShake2D(float positionStrength, float rotationStrength, float duration = 0.5f);
    /// Stops every shake and puts the camera back at rest.
    void StopAll();

    bool isShaking() const;
    /// The offset applied now.
    Vec2 offset() const { return _offset; }
    float rotationOffset() const { return _rotation; }

    void OnTweens() override;

private:
    enum class Kind : unsigned char { None, Short, Explosion };
    struct Shake {
        Kind kind = Kind::None;
        float positionStrength = 0, rotationStrength = 0;
        float duration = 0, elapsed = 0;
        float frequency = 0;
        int bounces = 0;
        Vec2 direction{};
        float phase[3] = {};
    };
    Shake* FreeShake();
    void Restore();

    static inline bool _enabled = true;
    static inline float _strength = 1.0f;
    std::array<Shake, kMaxShakes> _shakes{};
    Ref<Entity> _camera;
    Vec3 _restPosition{};
    float _restRotation = 0;
    Vec2 _offset{};
    float _rotation = 0;
    bool _applied = false;
};

}  // namespace rs
