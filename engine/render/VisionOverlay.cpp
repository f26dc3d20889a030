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

    if (r > 0) {
        // The soft opening as plain coloured triangles: rings whose darkness rises smoothly from clear (inside
        // 45 % of the radius) to full at the rim, then full darkness out to the square around it. Coloured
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
            // From the rim out to the square's edge, along the same two rays.
            auto toSquare = [&](Vec2 d) {
                const float sx = std::abs(d.x) > 1e-6f ? r / std::abs(d.x) : 1e9f;
                const float sy = std::abs(d.y) > 1e-6f ? r / std::abs(d.y) : 1e9f;
                return c + d * std::min(sx, sy);
            };
            const Vec2 e0 = toSquare(d0), e1 = toSquare(d1);
            const int base = list.ItemVertexCount();
            list.Vertex(c + d0 * r, {0, 0}, dark);
            list.Vertex(c + d1 * r, {0, 0}, dark);
            list.Vertex(e1, {0, 0}, dark);
            list.Vertex(e0, {0, 0}, dark);
            list.Triangle(base, base + 1, base + 2);
            list.Triangle(base, base + 2, base + 3);
            // A ray pair that straddles a corner leaves the corner itself uncovered: close it.
            const float cx = (d0.x + d1.x) >= 0 ? right : left;
            const float cy = (d0.y + d1.y) >= 0 ? bottom : top;
            if ((e0.x != e1.x) && (e0.y != e1.y)) {
                const int corner = list.ItemVertexCount();
                list.Vertex(e0, {0, 0}, dark);
                list.Vertex(e1, {0, 0}, dark);
                list.Vertex({cx, cy}, {0, 0}, dark);
                list.Triangle(corner, corner + 1, corner + 2);
            }
        }
        list.End();
    }
    // The bands: above and below the opening across the whole width, then left and right of it.
    list.Begin(key, 0);
    const float midTop = std::clamp(top, 0.0f, h), midBottom = std::clamp(bottom, 0.0f, h);
    if (r <= 0) {
        quad(0, 0, w, h);
    } else {
        // Each band reaches one pixel under the square, so no light seam shows where they meet.
        quad(0, 0, w, midTop + 1);
        quad(0, midBottom - 1, w, h);
        quad(0, midTop, std::clamp(left + 1, 0.0f, w), midBottom);
        quad(std::clamp(right - 1, 0.0f, w), midTop, w, midBottom);
    }
    list.End();
}

void VisionOverlay::OnEnable() { RenderRegistry<VisionOverlay>::Add(*this); }

void VisionOverlay::OnDisable() { RenderRegistry<VisionOverlay>::Remove(*this); }

}  // namespace rs
