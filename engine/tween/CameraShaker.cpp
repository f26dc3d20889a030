/*
 * Shakes a camera entity by adding up the running shakes and writing the rest pose plus that sum
 * to its local transform. SetCamera comes first: it records the rest pose, and without a camera a
 * requested shake is dropped. ShortShake2D and ExplosionShake2D fill a free slot, OnTweens
 * advances the slots and frees those whose time is up, and Restore puts the rest pose back once
 * none are left. The on/off switch and the strength are static, so they outlive any one shaker.
 */
#include "engine/tween/CameraShaker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace rs {
namespace {
CameraShaker* g_current = nullptr;
constexpr float kTwoPi = 6.28318530717958647692f;
// The explosion's tremble: three unrelated rates, so it never looks like a regular swing.
constexpr float kTrembleX = 17.0f, kTrembleY = 23.0f, kTrembleTurn = 13.0f;
}  // namespace

CameraShaker::CameraShaker() {
    if (g_current) Log::Warning("A second camera shaker was made; shakes now go to the newest one.");
    g_current = this;
}

CameraShaker::~CameraShaker() {
    // Done first, so a shaker destroyed in mid-shake does not leave the camera displaced.
    Restore();
    if (Runtime::Exists()) Runtime::Current().RemoveSystem(*this);
    // An older shaker going away must not unset a newer one that has taken its place.
    if (g_current == this) g_current = nullptr;
}

CameraShaker* CameraShaker::Current() { return g_current; }

void CameraShaker::SetEnabled(bool on) {
    _enabled = on;
    if (!on && g_current) g_current->StopAll();
}

void CameraShaker::SetCamera(Entity* camera) {
    // Must run while _camera still names the old entity, so that one returns to rest. It also
    // keeps a shaken pose from being recorded as the rest pose when the same camera is set again.
    StopAll();
    _camera = camera;
    if (camera) {
        _restPosition = camera->transform().localPosition();
        _restRotation = camera->transform().localRotation();
    }
}

void CameraShaker::SetStrength(float strength) {
    // A NaN would pass through clamp unchanged, so non-finite input falls back to full strength.
    _strength = std::isfinite(strength) ? std::clamp(strength, 0.0f, 1.0f) : 1.0f;
}

// Finds a slot without claiming it; the slot is taken when the caller sets its kind. Null means
// shaking is off, there is no camera, or all slots are busy.
CameraShaker::Shake* CameraShaker::FreeShake() {
    if (!_enabled || !_camera) return nullptr;
    for (Shake& s : _shakes) {
        if (s.kind == Kind::None) return &s;
    }
    return nullptr;  // this many at once already shake the screen enough
}

void CameraShaker::ShortShake2D(float positionStrength, float rotationStrength, float frequency, int bounces) {
    Shake* s = FreeShake();
    if (!s || frequency <= 0 || bounces <= 0) return;
    *s = Shake{};
    s->kind = Kind::Short;
    s->positionStrength = positionStrength;
    s->rotationStrength = rotationStrength;
    s->frequency = frequency;
    s->bounces = bounces;
    // Five bounces at 25 per second last 5 / 25 = 0.2 seconds.
    s->duration = static_cast<float>(bounces) / frequency;
    s->direction = Rotate({1, 0}, Random::Range(0.0f, 360.0f));
}

void CameraShaker::ExplosionShake2D(float positionStrength, float rotationStrength, float duration) {
    Shake* s = FreeShake();
    if (!s || duration <= 0) return;
    *s = Shake{};
    s->kind = Kind::Explosion;
    s->positionStrength = positionStrength;
    s->rotationStrength = rotationStrength;
    s->duration = duration;
    // Random starting phases make two explosions with equal settings move differently.
    for (float& p : s->phase) p = Random::Range(0.0f, kTwoPi);
}

void CameraShaker::StopAll() {
    for (Shake& s : _shakes) s.kind = Kind::None;
    Restore();
}

bool CameraShaker::isShaking() const {
    for (const Shake& s : _shakes) {
        if (s.kind != Kind::None) return true;
    }
    return false;
}

void CameraShaker::Restore() {
    _offset = {};
    _rotation = 0;
    // The pose is written back just once after a shake, so the camera's transform is left alone
    // while nothing shakes.
    if (!_applied) return;
    _applied = false;
    if (Entity* cam = _camera.get()) {
        cam->transform().SetLocalPosition(_restPosition);
        cam->transform().SetLocalRotation(_restRotation);
    }
}

void CameraShaker::OnTweens() {
    if (!isShaking()) {
        Restore();
        return;
    }
    Entity* cam = _camera.get();
    if (!cam) {
        // The camera entity is gone, so Restore finds nothing to write and merely clears the
        // offsets.
        StopAll();
        return;
    }
    const float dt = Time::unscaledDeltaTime();
    Vec2 offset{};
    float rotation = 0;
    for (Shake& s : _shakes) {
        if (s.kind == Kind::None) continue;
        s.elapsed += dt;
        if (s.elapsed >= s.duration) {
            s.kind = Kind::None;
            continue;
        }
        const float t = s.elapsed;
        if (s.kind == Kind::Short) {
            // Each bounce is half a swing out and back along the line, the next one the other way and weaker.
            const float swings = t * s.frequency;
            // With frequency 25 and 5 bounces, t = 0.05 gives swings = 1.25: bounce 1, a quarter
            // of the way through, strength 1 - 1/5 = 0.8, side -1. The swing is then -0.8 * sin(45
            // degrees), about -0.57 of the full strength.
            const int bounce = static_cast<int>(swings);
            const float within = swings - static_cast<float>(bounce);
            const float strength = 1.0f - static_cast<float>(bounce) / static_cast<float>(s.bounces);
            const float side = (bounce % 2 == 0) ? 1.0f : -1.0f;
            const float swing = side * strength * std::sin(within * kTwoPi * 0.5f);
            offset += s.direction * (swing * s.positionStrength);
            rotation += swing * s.rotationStrength;
        } else {
            const float fade = 1.0f - t / s.duration;
            // Squaring makes the tremble die away early: halfway through, fade is 0.5 and a
            // quarter of the strength is left.
            const float f = fade * fade;
            offset +=
                Vec2{std::sin(kTwoPi * kTrembleX * t + s.phase[0]), std::sin(kTwoPi * kTrembleY * t + s.phase[1])} *
                (s.positionStrength * f);
            rotation += std::sin(kTwoPi * kTrembleTurn * t + s.phase[2]) * s.rotationStrength * f;
        }
    }
    offset = offset * _strength;
    rotation *= _strength;
    _offset = offset;
    _rotation = rotation;
    // Built from the rest pose rather than the current one, so offsets do not pile up from frame
    // to frame.
    cam->transform().SetLocalPosition(_restPosition + Vec3(offset));
    cam->transform().SetLocalRotation(_restRotation + rotation);
    _applied = true;
}

}  // namespace rs
