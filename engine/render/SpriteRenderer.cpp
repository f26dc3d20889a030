#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderSystem.h"

namespace rs {
namespace {

// The sprite's corners in world space: top-left, top-right, bottom-right, bottom-left of the picture.
void Corners(const SpriteRenderer& r, const Sprite& s, const Transform::WorldPose& pose, Vec2 out[4]) {
    const Vec3 p = pose.position;
    const Vec3 scale = pose.scale;
    float left = -s.pivot.x * s.size.x, right = (1 - s.pivot.x) * s.size.x;
    float top = s.pivot.y * s.size.y, bottom = -(1 - s.pivot.y) * s.size.y;
    if (r.flipX) {
        left = -left;
        right = -right;
    }
    if (r.flipY) {
        top = -top;
        bottom = -bottom;
    }
    left *= scale.x;
    right *= scale.x;
    top *= scale.y;
    bottom *= scale.y;
    const float rotation = pose.rotation;
    if (rotation == 0) {
        out[0] = {p.x + left, p.y + top};
        out[1] = {p.x + right, p.y + top};
        out[2] = {p.x + right, p.y + bottom};
        out[3] = {p.x + left, p.y + bottom};
        return;
    }
    const float rad = rotation * kDegToRad, c = std::cos(rad), sn = std::sin(rad);
    auto place = [&](float x, float y) { return Vec2{p.x + x * c - y * sn, p.y + x * sn + y * c}; };
    out[0] = place(left, top);
    out[1] = place(right, top);
    out[2] = place(right, bottom);
    out[3] = place(left, bottom);
}

}  // namespace

void SpriteRenderer::SetSprite(std::string_view name) {
    RenderSystem* system = RenderSystem::Current();
    sprite = system ? system->FindSprite(name) : nullptr;
}

WorldRect SpriteRenderer::bounds() const {
    if (!sprite) {
        const Vec2 p = transform().position().xy();
        return {p, p};
    }
    Vec2 c[4];
    Corners(*this, *sprite, transform().worldPose(), c);
    WorldRect r{c[0], c[0]};
    for (const Vec2& v : c) {
        r.min = {std::min(r.min.x, v.x), std::min(r.min.y, v.y)};
        r.max = {std::max(r.max.x, v.x), std::max(r.max.y, v.y)};
    }
    return r;
}

void SpriteRenderer::AddTo(RenderList& list, const Camera::View& view) const {
    if (!sprite) return;
    const Sprite& s = *sprite;
    const Transform::WorldPose pose = transform().worldPose();
    // Most of a battle's sprites lie off screen (drops, the crowd beyond the edges): a circle round the
    // sprite's position that holds every corner, whatever its turn, rules them out before any corner is worked
    // out. The farthest corner is at most the longest reach across plus the longest reach down.
    const float reachX = std::max(s.pivot.x, 1 - s.pivot.x) * s.size.x * std::abs(pose.scale.x);
    const float reachY = std::max(s.pivot.y, 1 - s.pivot.y) * s.size.y * std::abs(pose.scale.y);
    if (list.CullCircleIfOffscreen(view.WorldToScreen(pose.position.xy()), (reachX + reachY) * view.ppu)) return;
    Vec2 c[4];
    Corners(*this, s, pose, c);
    const Vec2 p0 = view.WorldToScreen(c[0]), p1 = view.WorldToScreen(c[1]), p2 = view.WorldToScreen(c[2]),
               p3 = view.WorldToScreen(c[3]);
    if (list.CullIfOffscreen(std::min({p0.x, p1.x, p2.x, p3.x}), std::min({p0.y, p1.y, p2.y, p3.y}),
                             std::max({p0.x, p1.x, p2.x, p3.x}), std::max({p0.y, p1.y, p2.y, p3.y}))) {
        return;
    }
    const int m = static_cast<int>(material);
    SDL_Color tint = RenderList::ToSdl(color);
    if (material == Material::Flash) tint.r = tint.g = tint.b = 255;
    const std::uint64_t key = RenderList::SortKey(sortingLayer, sortingOrder, renderSlot.sequence);
    // Large sprites (ground tiles) are cut into a grid of smaller quads: SDL's software renderer drops big
    // textured triangles that are turned (a shaking camera), and small ones cost it nothing extra.
    constexpr float kMaxCellPixels = 256;
    const float acrossSq = (p1 - p0).SqrLength(), downSq = (p3 - p0).SqrLength();
    if (acrossSq <= kMaxCellPixels * kMaxCellPixels && downSq <= kMaxCellPixels * kMaxCellPixels) {
        // The usual case: one quad.
        const Vec2 corners[4] = {p0, p1, p2, p3};
        list.Quad(key, sprite->textures[m], corners, s.u0, s.v0, s.u1, s.v1, tint);
        return;
    }
    list.Begin(key, sprite->textures[m]);
    const int cols = std::clamp(static_cast<int>(std::ceil(std::sqrt(acrossSq) / kMaxCellPixels)), 1, 16);
    const int rows = std::clamp(static_cast<int>(std::ceil(std::sqrt(downSq) / kMaxCellPixels)), 1, 16);
    const Vec2 across = (p1 - p0) / static_cast<float>(cols), down = (p3 - p0) / static_cast<float>(rows);
    const float du = (s.u1 - s.u0) / static_cast<float>(cols), dv = (s.v1 - s.v0) / static_cast<float>(rows);
    for (int y = 0; y <= rows; ++y) {
        for (int x = 0; x <= cols; ++x) {
            list.Vertex(p0 + across * static_cast<float>(x) + down * static_cast<float>(y),
                        {s.u0 + du * static_cast<float>(x), s.v0 + dv * static_cast<float>(y)}, tint);
        }
    }
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < cols; ++x) {
            const int a = y * (cols + 1) + x, b = a + 1, d = a + cols + 1, e = d + 1;
            list.Triangle(a, b, e);
            list.Triangle(a, e, d);
        }
    }
    list.End();
}

void SpriteRenderer::OnEnable() { RenderRegistry<SpriteRenderer>::Add(*this); }

void SpriteRenderer::OnDisable() { RenderRegistry<SpriteRenderer>::Remove(*this); }

}  // namespace rs
