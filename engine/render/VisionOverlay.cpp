#include "engine/render/VisionOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/render/RenderList.h"

namespace rs {

float VisionOverlay::worldRadius() const { return radius * std::abs(transform().lossyScale().x); }

void VisionOverlay::AddTo(RenderList& list, const Camera::View& view, int gradientTexture) const {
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
        list.Begin(key, gradientTexture);
        quad(left, top, right, bottom);
        list.End();
    }
    // The bands: above and below the opening across the whole width, then left and right of it.
    list.Begin(key, 0);
    const float midTop = std::clamp(top, 0.0f, h), midBottom = std::clamp(bottom, 0.0f, h);
    if (r <= 0) {
        quad(0, 0, w, h);
    } else {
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
