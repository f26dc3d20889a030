#include "engine/render/VisionOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/render/RenderList.h"

namespace rs {

float VisionOverlay::worldRadius() const { return radius * std::abs(transform().lossyScale().x); }

void VisionOverlay::AddTo(RenderList& list, const Camera::View& view, int /*gradientTexture*/) const {
    const std::uint64_t key = RenderList::SortKey(sortingLayer, sortingOrder, renderSlot.sequence);
    const SDL_Color dark = RenderList::ToSdl(darkness);
    const Vec2 c = view.WorldToScreen(transform().position().xy());
    const float r = worldRadius() * view.ppu;
    const float w = view.halfWidth * 2, h = view.halfHeight * 2;
    const float left = c.x - r, right = c.x + r, top = c.y - r, bottom = c.y + r;

    auto quad = [&](float x0, float y0, float x1, float y1) {
        if (x1 <= x0 || y1 <= y0) return;
        const int base = list.ItemVertexCount();
        list.Vertex({x0, y0}, {0, 0}, dark);
        list.Vertex({x1, y0}, {1, 0}, dark);
        list.Vertex({x1, y1}, {1, 1}, dark);
        list.Vertex({x0, y1}, {0, 1}, dark);
        list.Triangle(base, base + 1, base + 2);
        list.Triangle(base, base + 2, base + 3);
    };

    // With the light's centre on the screen the night is one mesh out to the screen's edges; otherwise the
    // square round the opening is dark and bands fill the rest.
    const bool meshToScreen = r > 0 && c.x >= 0 && c.x <= w && c.y >= 0 && c.y <= h;
    const float x0 = meshToScreen ? 0 : left, x1 = meshToScreen ? w : right;
    const float y0 = meshToScreen ? 0 : top, y1 = meshToScreen ? h : bottom;
    if (r > 0) {
        // The soft opening as plain coloured triangles: rings whose darkness rises smoothly from clear (inside
        // 45 % of the radius) to full at the rim, then full darkness out to the frame around it. Coloured
        // triangles look the same on every renderer, the software one included.
        constexpr int kSegments = 64;
        constexpr float kRings[] = {0.45f, 0.6f, 0.72f, 0.83f, 0.92f, 1.0f};
        constexpr int kRingCount = static_cast<int>(sizeof(kRings) / sizeof(kRings[0]));
        auto shade = [&](float f) {
            const float t = std::clamp((f - 0.45f) / 0.55f, 0.0f, 1.0f);
            SDL_Color col = dark;
            col.a = static_cast<Uint8>(static_cast<float>(dark.a) * t * t * (3 - 2 * t) + 0.5f);
            return col;
        };
        list.Begin(key, 0);
        for (int seg = 0; seg < kSegments; ++seg) {
            const float a0 = 6.2831853f * static_cast<float>(seg) / kSegments;
            const float a1 = 6.2831853f * static_cast<float>(seg + 1) / kSegments;
            const Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
            for (int ring = 0; ring + 1 < kRingCount; ++ring) {
                const float f0 = kRings[ring], f1 = kRings[ring + 1];
                const SDL_Color c0 = shade(f0), c1 = shade(f1);
                const int base = list.ItemVertexCount();
                list.Vertex(c + d0 * (r * f0), {0, 0}, c0);
                list.Vertex(c + d1 * (r * f0), {0, 0}, c0);
                list.Vertex(c + d1 * (r * f1), {0, 0}, c1);
                list.Vertex(c + d0 * (r * f1), {0, 0}, c1);
                list.Triangle(base, base + 1, base + 2);
                list.Triangle(base, base + 2, base + 3);
            }
            // From the rim out to the edge of the dark's frame along the same two rays: the screen's edges when
            // the light's centre is on the screen, so the whole night is one mesh with no edge drawn twice (a
            // doubled edge shows as a line wherever the night is not fully black); else the square round the
            // opening, with bands beyond it.
            auto toFrame = [&](Vec2 d) {
                const float sx = d.x > 1e-6f ? (x1 - c.x) / d.x : d.x < -1e-6f ? (x0 - c.x) / d.x : 1e9f;
                const float sy = d.y > 1e-6f ? (y1 - c.y) / d.y : d.y < -1e-6f ? (y0 - c.y) / d.y : 1e9f;
                return std::min(sx, sy);
            };
            const float t0 = toFrame(d0), t1 = toFrame(d1);
            if (t0 <= r && t1 <= r) continue;  // this part of the rim lies beyond the frame
            const Vec2 e0 = c + d0 * std::max(t0, r), e1 = c + d1 * std::max(t1, r);
            const int base = list.ItemVertexCount();
            list.Vertex(c + d0 * r, {0, 0}, dark);
            list.Vertex(c + d1 * r, {0, 0}, dark);
            list.Vertex(e1, {0, 0}, dark);
            list.Vertex(e0, {0, 0}, dark);
            list.Triangle(base, base + 1, base + 2);
            list.Triangle(base, base + 2, base + 3);
            // A ray pair that straddles a corner of the frame leaves the corner itself uncovered: close it.
            auto onSide = [&](Vec2 e) { return std::abs(e.x - x0) < 0.01f || std::abs(e.x - x1) < 0.01f; };
            if (onSide(e0) != onSide(e1)) {
                const Vec2 corner{(d0.x + d1.x) >= 0 ? x1 : x0, (d0.y + d1.y) >= 0 ? y1 : y0};
                const int tri = list.ItemVertexCount();
                list.Vertex(e0, {0, 0}, dark);
                list.Vertex(e1, {0, 0}, dark);
                list.Vertex(corner, {0, 0}, dark);
                list.Triangle(tri, tri + 1, tri + 2);
            }
        }
        list.End();
    }
    if (meshToScreen) return;
    // The bands: above and below the opening across the whole width, then left and right of it.
    list.Begin(key, 0);
    const float midTop = std::clamp(top, 0.0f, h), midBottom = std::clamp(bottom, 0.0f, h);
    if (r <= 0) {
        quad(0, 0, w, h);
    } else {
        // The bands meet the square edge to edge: an overlap would darken a line twice, which shows as a dark
        // frame round the light wherever the night is not fully black.
        quad(0, 0, w, midTop);
        quad(0, midBottom, w, h);
        quad(0, midTop, std::clamp(left, 0.0f, w), midBottom);
        quad(std::clamp(right, 0.0f, w), midTop, w, midBottom);
    }
    list.End();
}

void VisionOverlay::OnEnable() { RenderRegistry<VisionOverlay>::Add(*this); }

void VisionOverlay::OnDisable() { RenderRegistry<VisionOverlay>::Remove(*this); }

}  // namespace rs
