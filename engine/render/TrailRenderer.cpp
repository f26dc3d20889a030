/*
 * Records an entity's recent positions in a fixed ring and draws them as a tapering strip.
 * LateUpdate ages the points, drops expired ones from the head and appends at the other end; AddTo
 * only reads them. Points enter in time order and age together, so the head is the oldest and
 * expiry stops at the first live point.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/render/RenderList.h"
#include "engine/render/StripBuilder.h"

namespace rs {

void TrailRenderer::Clear() {
    _head = 0;
    _count = 0;
}

float TrailRenderer::oldestAge() const { return _count > 0 ? At(0).age : 0; }

void TrailRenderer::OnEnable() {
    if (_capacity == 0) {
        _capacity = std::max(maxPoints, 2);
        _points.assign(static_cast<std::size_t>(_capacity), Point{});
    }
    Clear();
    RenderRegistry<TrailRenderer>::Add(*this);
}

void TrailRenderer::OnDisable() { RenderRegistry<TrailRenderer>::Remove(*this); }

void TrailRenderer::LateUpdate() {
    const float dt = Time::deltaTime();
    for (int i = 0; i < _count; ++i) _points[static_cast<std::size_t>((_head + i) % _capacity)].age += dt;
    // A hair of slack so that a point lives exactly `time` despite summed frame times.
    while (_count > 0 && At(0).age + 1e-5f >= time) {
        _head = (_head + 1) % _capacity;
        --_count;
    }
    if (!emitting) return;
    const Vec2 here = transform().position().xy();
    if (_count > 0 && (here - At(_count - 1).position).SqrLength() < minVertexDistance * minVertexDistance) return;
    // Full ring: with capacity 64 and head 5, the head moves to 6 and the new point goes to (6 +
    // 63) % 64 = 5, the slot just freed.
    if (_count == _capacity) {
        _head = (_head + 1) % _capacity;
        --_count;
    }
    _points[static_cast<std::size_t>((_head + _count) % _capacity)] = {here, 0};
    ++_count;
}

void TrailRenderer::AddTo(RenderList& list, const Camera::View& view) const {
    if (_count == 0 || time <= 0) return;
    StripBuilder strip(list, view, RenderList::SortKey(sortingLayer, sortingOrder, renderSlot.sequence), nullptr);
    auto add = [&](Vec2 p, float age) {
        // With time 0.3, an age of 0.15 gives 0.5: halfway between the start and end widths and
        // colours.
        const float f = Clamp01(age / time);
        strip.Add(p, Lerp(startWidth, endWidth, f) * widthMultiplier, f,
                  RenderList::ToSdl(Color::Lerp(startColor, endColor, f)));
    };
    // From the entity (newest) to the tail (oldest).
    if (emitting) add(transform().position().xy(), 0);
    // A point dropped at the entity's present position repeats the live one; StripBuilder skips
    // it.
    for (int i = _count - 1; i >= 0; --i) add(At(i).position, At(i).age);
    strip.Finish();
}

}  // namespace rs
