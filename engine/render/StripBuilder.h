#pragma once
// Turns a polyline with a width and colour per point into a triangle strip of the render list (lines, trails).
// Joins are mitred (limited to twice the width); points closer than a hair to the previous one are skipped.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderList.h"

namespace rs {

struct Sprite;

class StripBuilder {
public:
    /// Starts one item of `list`; `texture` null draws solid colour, otherwise the sprite is stretched once
    /// along the strip.
    StripBuilder(RenderList& list, const Camera::View& view, std::uint64_t key, const Sprite* texture);
    /// Adds a point in world units; `along` is 0 at the start and 1 at the end (texture coordinate).
    void Add(Vec2 world, float width, float along, SDL_Color color);
    /// Emits the last point and ends the item.
    void Finish();

private:
    struct Point {
        Vec2 p;
        float width;
        float along;
        SDL_Color color;
    };
    void EmitPoint(const Point& point, Vec2 dirIn, Vec2 dirOut);

    RenderList& _list;
    const Camera::View& _view;
    const Sprite* _texture;
    Point _prev{}, _cur{};
    int _count = 0;
    int _emitted = 0;
};

}  // namespace rs
