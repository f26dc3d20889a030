/*
 * Simulates particles in a fixed pool and draws them as quads. The living fill the front of the
 * pool, so `_alive` is both their count and the next free slot, and clearing them is just setting
 * it to zero. A step first ages and moves the living, then emits for the stretch of the cycle it
 * covered, so new particles are not aged until the next step.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/RenderList.h"
#include "engine/render/Sprite.h"

namespace rs {

void ParticleEmitter::EnsurePool() {
    // Growing allocates once; shrinking never does.
    _particles.resize(static_cast<std::size_t>(std::max(maxParticles, 0)));
    // Keeps the living count inside a pool that was made smaller; the particles past its end are
    // lost.
    _alive = std::min(_alive, static_cast<int>(_particles.size()));
}

void ParticleEmitter::OnEnable() {
    EnsurePool();
    _alive = 0;
    _emitting = false;
    if (playOnEnable) Play();
    RenderRegistry<ParticleEmitter>::Add(*this);
}

void ParticleEmitter::OnDisable() {
    RenderRegistry<ParticleEmitter>::Remove(*this);
    _alive = 0;
    _emitting = false;
}

void ParticleEmitter::Play() {
    EnsurePool();
    // Restarts the cycle but leaves living particles alone, so replaying an effect does not cut
    // off its earlier ones.
    _emitting = true;
    _cycleTime = 0;
    _rateCarry = 0;
}

void ParticleEmitter::Stop() { _emitting = false; }

void ParticleEmitter::Clear() { _alive = 0; }

void ParticleEmitter::Emit(int count) {
    const int room = static_cast<int>(_particles.size()) - _alive;
    // A full pool cuts the request short: with room for 3, a burst of 10 emits 3 and the rest are
    // not made up later.
    count = std::min(count, room);
    if (count <= 0) return;
    const Transform& t = transform();
    // In local space the entity's rotation and position are left out here, because AddTo applies
    // them when drawing; adding them here as well would count them twice.
    const float base = (worldSpace ? t.rotation() : 0) + angle;
    const Vec2 origin = worldSpace ? t.position().xy() : Vec2{};
    for (int i = 0; i < count; ++i) {
        Particle& p = _particles[static_cast<std::size_t>(_alive++)];
        const float a = base + (spreadAngle >= 360 ? Random::Range(0.0f, 360.0f)
                                                   : Random::Range(-spreadAngle * 0.5f, spreadAngle * 0.5f));
        const Vec2 dir = Rotate({1, 0}, a);
        p.position = origin + (shapeRadius > 0 ? Random::InsideUnitCircle() * shapeRadius : Vec2{});
        p.velocity = dir * Random::Range(speedMin, std::max(speedMin, speedMax));
        p.age = 0;
        // Never zero, since AddTo divides the age by it.
        p.lifetime = std::max(Random::Range(lifetimeMin, std::max(lifetimeMin, lifetimeMax)), 1e-4f);
    }
}

void ParticleEmitter::EmitBetween(float from, float to) {
    // Bursts whose time lies in [from, to) of the cycle; the cycle's very start is [0, to).
    for (const ParticleBurst& b : bursts) {
        if (b.time >= from && b.time < to) Emit(b.count);
    }
    if (rateOverTime > 0) {
        // The fraction carries over between steps: at 10 a second and 0.016 s a step, each adds
        // 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
        _rateCarry += (to - from) * rateOverTime;
        const int n = static_cast<int>(_rateCarry + 1e-4f);
        _rateCarry -= static_cast<float>(n);
        Emit(n);
    }
}

void ParticleEmitter::Update() { Simulate(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleEmitter::Simulate(float seconds) {
    if (seconds <= 0) return;
    // Age and move the living, dropping the dead (the pool's order does not matter).
    for (int i = 0; i < _alive;) {
        Particle& p = _particles[static_cast<std::size_t>(i)];
        p.age += seconds;
        if (p.age + 1e-5f >= p.lifetime) {  // slack for summed frame times
            // The last living particle fills the gap. `i` stays put because the one moved in has
            // not been aged yet.
            p = _particles[static_cast<std::size_t>(--_alive)];
            continue;
        }
        p.position += p.velocity * seconds;
        ++i;
    }
    if (!_emitting) return;
    const float cycle = std::max(duration, 1e-3f);
    float from = _cycleTime;
    float to = _cycleTime + seconds;
    // A step may cross the end of one or more cycles, and each piece is emitted separately. With a
    // cycle of 1 s, going from 0.9 by 0.3 covers 0.9 to 1 and then 0 to 0.2, so bursts at the
    // start fire again. A burst timed at or past the duration does not fire.
    while (to >= cycle) {
        EmitBetween(from, cycle);
        to -= cycle;
        from = 0;
        if (!loop) {
            _emitting = false;
            _cycleTime = 0;
            return;
        }
    }
    EmitBetween(from, to);
    _cycleTime = to;
}

Color ParticleEmitter::ColorAt(float t) const {
    if (colorOverLife.empty()) return Color::White();
    // The keys must be in ascending time order. Before the first and after the last the colour
    // holds; between keys at 0.2 and 0.6, a time of 0.3 blends a quarter of the way.
    if (t <= colorOverLife.front().time) return colorOverLife.front().color;
    for (std::size_t i = 1; i < colorOverLife.size(); ++i) {
        const ColorKey& b = colorOverLife[i];
        if (t <= b.time) {
            const ColorKey& a = colorOverLife[i - 1];
            const float span = b.time - a.time;
            return Color::Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1);
        }
    }
    return colorOverLife.back().color;
}

void ParticleEmitter::AddTo(RenderList& list, const Camera::View& view) const {
    if (_alive == 0) return;
    // Without a sprite the texture is 0 and the corners span the whole 0 to 1 range.
    const int texture = sprite ? sprite->textures[static_cast<int>(material)] : 0;
    list.Begin(RenderList::SortKey(sortingLayer, sortingOrder, renderSlot.sequence), texture);
    const Transform& t = transform();
    const Vec2 origin = t.position().xy();
    const float rotation = t.rotation();
    const float u0 = sprite ? sprite->u0 : 0, v0 = sprite ? sprite->v0 : 0;
    const float u1 = sprite ? sprite->u1 : 1, v1 = sprite ? sprite->v1 : 1;
    for (int i = 0; i < _alive; ++i) {
        const Particle& p = _particles[static_cast<std::size_t>(i)];
        const float life = p.age / p.lifetime;
        const Vec2 centre = worldSpace ? p.position : origin + Rotate(p.position, rotation);
        // Half the side: a start size of 1 with an end scale of 0 gives 0.375 at a quarter of the
        // life.
        const float half = startSize * Lerp(1, endSizeScale, life) * 0.5f;
        Color c = ColorAt(life);
        SDL_Color sc = RenderList::ToSdl(c);
        // Only the alpha of the colour over life is kept, so a flash still fades out.
        if (material == Material::Flash) sc.r = sc.g = sc.b = 255;
        // Triangle indices count from the start of this item, so each quad has to note where its
        // four vertices begin.
        const int base = list.ItemVertexCount();
        list.Vertex(view.WorldToScreen({centre.x - half, centre.y + half}), {u0, v0}, sc);
        list.Vertex(view.WorldToScreen({centre.x + half, centre.y + half}), {u1, v0}, sc);
        list.Vertex(view.WorldToScreen({centre.x + half, centre.y - half}), {u1, v1}, sc);
        list.Vertex(view.WorldToScreen({centre.x - half, centre.y - half}), {u0, v1}, sc);
        list.Triangle(base, base + 1, base + 2);
        list.Triangle(base, base + 2, base + 3);
    }
    list.End();
}

}  // namespace rs
