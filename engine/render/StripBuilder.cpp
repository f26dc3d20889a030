/*
 * Turns points into a ribbon one step behind its input: a point's joint depends on the point after
 * it, so Add holds the newest one back and Finish emits it. EmitPoint writes a vertex on each side
 * of the line and joins the pair to the previous pair. Its indices count from the item's first
 * vertex, so nothing else may add vertices between the constructor and Finish.
 */
#include "engine/render/StripBuilder.h"

#include "engine/render/Sprite.h"

namespace rs {
namespace {
Vec2 Perp(Vec2 d) { return {-d.y, d.x}; }
}  // namespace

StripBuilder::StripBuilder(RenderList& list, const Camera::View& view, std::uint64_t key, const Sprite* texture)
    : _list(list), _view(view), _texture(texture) {
    _list.Begin(key, texture ? texture->textures[static_cast<int>(Material::Normal)] : 0);
}

void StripBuilder::Add(Vec2 world, float width, float along, SDL_Color color) {
    const Point next{world, width, along, color};
    // A zero-length segment would have no direction to build a normal from.
    if (_count > 0 && (world - _cur.p).SqrLength() < 1e-10f) return;
    if (_count == 1) {
        EmitPoint(_cur, {}, (world - _cur.p).Normalized());
    } else if (_count >= 2) {
        EmitPoint(_cur, (_cur.p - _prev.p).Normalized(), (world - _cur.p).Normalized());
    }
    _prev = _cur;
    _cur = next;
    ++_count;
}

void StripBuilder::Finish() {
    if (_count >= 2) EmitPoint(_cur, (_cur.p - _prev.p).Normalized(), {});
    _list.End();
}

void StripBuilder::EmitPoint(const Point& point, Vec2 dirIn, Vec2 dirOut) {
    Vec2 normal;
    float miter = 1;
    if (dirIn.SqrLength() == 0) {
        normal = Perp(dirOut);
    } else if (dirOut.SqrLength() == 0) {
        normal = Perp(dirIn);
    } else {
        normal = (Perp(dirIn) + Perp(dirOut)).Normalized();
        if (normal.SqrLength() == 0) normal = Perp(dirIn);  // the line doubles back
        const float d = Vec2::Dot(normal, Perp(dirIn));
        // d is the cosine of half the turn: a 90° turn gives 1 / 0.707, about 1.41, which keeps
        // the ribbon's width; turns of 120° or more get 2.
        miter = d > 0.5f ? 1 / d : 2;
    }
    const Vec2 offset = normal * (point.width * 0.5f * miter);
    float u = point.along, v0 = 0, v1 = 1;
    if (_texture) {
        u = Lerp(_texture->u0, _texture->u1, point.along);
        v0 = _texture->v0;
        v1 = _texture->v1;
    }
    _list.Vertex(_view.WorldToScreen(point.p + offset), {u, v0}, point.color);
    _list.Vertex(_view.WorldToScreen(point.p - offset), {u, v1}, point.color);
    if (_emitted > 0) {
        const int a = 2 * (_emitted - 1);
        _list.Triangle(a, a + 1, a + 3);
        _list.Triangle(a, a + 3, a + 2);
    }
    ++_emitted;
}

}  // namespace rs
