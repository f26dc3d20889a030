#pragma once
// Particles (sparks, smoke, blood, ice shards): bursts and a steady rate, each particle flying straight at a
// random speed for a random lifetime, sized and coloured over its life. No gravity. Particles live in a pool made
// once (maxParticles); emitting never allocates.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderRegistry.h"

namespace rs {

class RenderList;
struct Sprite;

/// `count` particles at `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0;
    int count = 10;
};

/// A colour at a point of a particle's life (0 born, 1 dead).
struct ColorKey {
    float time = 0;
    Color color = Color::White();
};

class ParticleEmitter : public Component {
public:
    /// The particle picture; null: solid squares.
    const Sprite* sprite = nullptr;
    Material material = Material::Normal;
    /// Size of the particle pool; read when the emitter is enabled and at Play.
    int maxParticles = 128;
    /// Seconds of one emission cycle.
    float duration = 1;
    /// Start the cycle again when it ends; otherwise emission stops after one cycle.
    bool loop = true;
    bool playOnEnable = true;
    /// Particles per second while emitting.
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    /// Lifetime of a particle in seconds, uniform in [lifetimeMin, lifetimeMax].
    float lifetimeMin = 1;
    float lifetimeMax = 1;
    /// Speed in world units per second, uniform in [speedMin, speedMax].
    float speedMin = 1;
    float speedMax = 2;
    /// Width and height of a particle in world units when it is born; it ends at startSize * endSizeScale.
    float startSize = 0.2f;
    float endSizeScale = 1;
    /// Colour over life, keys in time order; empty: white. Between keys the colour blends linearly.
    std::vector<ColorKey> colorOverLife;
    /// Particles leave within ±spreadAngle/2 degrees of the entity's right axis turned by `angle` (360: all round).
    float spreadAngle = 360;
    float angle = 0;
    /// Particles start within this radius of the entity (world units).
    float shapeRadius = 0;
    /// World space: particles stay where they were emitted. Local: they move with the entity.
    bool worldSpace = true;
    /// Count real time instead of scaled time.
    bool unscaledTime = false;
    int sortingLayer = 0;
    int sortingOrder = 0;

    /// Starts a new cycle from its beginning (bursts at time 0 are emitted on the next update).
    void Play();
    /// Stops emitting; living particles finish their lives.
    void Stop();
    /// Removes every particle at once.
    void Clear();
    /// Emits `count` particles now (as many as the pool has room for).
    void Emit(int count);
    /// Emitting, or particles still alive.
    bool isPlaying() const { return _emitting || _alive > 0; }
    bool isEmitting() const { return _emitting; }
    int particleCount() const { return _alive; }
    /// The colour over life at `t` (0..1).
    Color ColorAt(float t) const;

    /// Moves the particles on and emits (Update does this every frame).
    void Simulate(float seconds);
    void AddTo(RenderList& list, const Camera::View& view) const;

    RegistrySlot renderSlot;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age;
        float lifetime;
    };
    void EnsurePool();
    void EmitBetween(float from, float to);

    std::vector<Particle> _particles;  // the pool; the first _alive are living
    int _alive = 0;
    bool _emitting = false;
    float _cycleTime = 0;
    float _rateCarry = 0;
};

}  // namespace rs
