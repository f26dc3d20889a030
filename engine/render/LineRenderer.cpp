/*
 * Builds a strip through the points each time it is drawn, placing width and texture by the
 * distance covered along the line. The texture frame follows from the time since enabling, so no
 * per-frame update is needed.
 */
#include "engine/render/LineRenderer.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/render/RenderList.h"
#include "engine/render/Sprite.h"
#include "engine/render/StripBuilder.h"

namespace rs {

void LineRenderer::SetPosition(std::size_t index, Vec3 point) {
    // An index past the end is ignored; the list does not grow.
    if (index < points.size()) points[index] = point;
}

int LineRenderer::currentFrame() const {
    if (frames.empty() || frameRate <= 0) return 0;
    const double t = Time::time() - _enabledAt;
    // At 10 frames a second, 0.45 s gives step 4, which with 3 frames shows frame 1.
    const auto n = static_cast<long long>(std::floor(t * frameRate + 1e-6));
    return static_cast<int>(n % static_cast<long long>(frames.size()));
}

void LineRenderer::AddTo(RenderList& list, const Camera::View& view) const {
    if (points.size() < 2) return;
    const Sprite* frame = frames.empty() ? nullptr : frames[static_cast<std::size_t>(currentFrame())];
    StripBuilder strip(list, view, RenderList::SortKey(sortingLayer, sortingOrder, renderSlot.sequence), frame);
    const Transform& t = transform();
    float total = 0;
    for (std::size_t i = 1; i < points.size(); ++i) total += (points[i] - points[i - 1]).xy().Length();
    const SDL_Color c = RenderList::ToSdl(color);
    float along = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) along += (points[i] - points[i - 1]).xy().Length();
        // Lengths of 3 and 1 give fractions 0, 0.75 and 1, however the points are spaced. If all
        // points coincide the total is zero and the fraction stays 0.
        const float f = total > 0 ? along / total : 0;
        const Vec2 p = useWorldSpace ? points[i].xy() : t.TransformPoint(points[i]).xy();
        strip.Add(p, Lerp(startWidth, endWidth, f), f, c);
    }
    strip.Finish();
}

void LineRenderer::OnEnable() {
    _enabledAt = Time::time();
    RenderRegistry<LineRenderer>::Add(*this);
}

void LineRenderer::OnDisable() { RenderRegistry<LineRenderer>::Remove(*this); }

}  // namespace rs
