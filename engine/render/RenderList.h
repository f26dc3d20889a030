#pragma once
// The frame's draw list: every renderer adds its triangles in screen pixels under a sort key; the list is then
// sorted by (sorting layer, order, registration) and cut into batches, one per run of the same texture. Each batch
// is one SDL_RenderGeometry call. The buffers are kept between frames, so a warm list allocates nothing.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace rs {

class TextureTable;

/// One draw call: a run of sorted items that share a texture.
struct RenderBatch {
    int texture = 0;
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

class RenderList {
public:
    /// A colour 0..1 as SDL's bytes.
    static SDL_Color ToSdl(Color c) {
        auto byte = [](float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); };
        return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    }
    /// The sort key of a renderer: sorting layer first, then order, then `sequence` (when it enlisted), so equal
    /// layers and orders keep a stable order from frame to frame. Layers and orders are clamped to 16 bits.
    static std::uint64_t SortKey(int sortingLayer, int sortingOrder, std::uint32_t sequence);

    /// Empties the list for a frame drawn on a target of this size (pixels); items wholly outside it are culled.
    void Clear(int viewportWidth, int viewportHeight);

    /// For makers that know an item's screen box before building it: true (and the item counted as culled) when
    /// the box is wholly off screen, by the same rule as End(). Most of a long battle's drops lie off screen, and
    /// testing first spares writing their vertices.
    bool CullIfOffscreen(float minX, float minY, float maxX, float maxY) {
        if (maxX < 0 || maxY < 0 || minX > _width || minY > _height) {
            ++_culled;
            return true;
        }
        return false;
    }

    /// The same for a maker that only knows a circle round its item (centre and radius in pixels): true (and
    /// counted as culled) when the circle is wholly off screen by more than a pixel, so whatever the circle holds
    /// would be culled by the exact rule too; false says nothing (test the exact box next).
    bool CullCircleIfOffscreen(Vec2 centre, float radius) {
        const float r = radius + 1;
        if (centre.x + r < 0 || centre.y + r < 0 || centre.x - r > _width || centre.y - r > _height) {
            ++_culled;
            return true;
        }
        return false;
    }

    /// Starts an item: triangles of one texture (0: solid colour) under one key.
    void Begin(std::uint64_t key, int texture);
    /// Adds a vertex to the current item: position in screen pixels, texture coordinates 0..1.
    void Vertex(Vec2 screen, Vec2 uv, SDL_Color color) {
        _vertices.push_back({{screen.x, screen.y}, color, {uv.x, uv.y}});
        if (screen.x < _minX) _minX = screen.x;
        if (screen.x > _maxX) _maxX = screen.x;
        if (screen.y < _minY) _minY = screen.y;
        if (screen.y > _maxY) _maxY = screen.y;
    }
    /// Adds a triangle of the current item's vertices, counted from the item's first vertex.
    void Triangle(int a, int b, int c) {
        const int base = static_cast<int>(_itemVertexStart);
        _indices.push_back(base + a);
        _indices.push_back(base + b);
        _indices.push_back(base + c);
    }
    /// Adds a whole item of one quad (corners in screen pixels clockwise from the top-left, texture rectangle
    /// u0 v0 u1 v1) that the maker has already kept with CullIfOffscreen: the same item as Begin, four Vertex
    /// calls, the triangles (0, 1, 2) and (0, 2, 3) and End, without measuring its box again.
    void Quad(std::uint64_t key, int texture, const Vec2 corners[4], float u0, float v0, float u1, float v1,
              SDL_Color color) {
        const std::size_t first = _vertices.size(), firstIndex = _indices.size();
        _vertices.resize(first + 4);
        SDL_Vertex* v = _vertices.data() + first;
        v[0] = {{corners[0].x, corners[0].y}, color, {u0, v0}};
        v[1] = {{corners[1].x, corners[1].y}, color, {u1, v0}};
        v[2] = {{corners[2].x, corners[2].y}, color, {u1, v1}};
        v[3] = {{corners[3].x, corners[3].y}, color, {u0, v1}};
        _indices.resize(firstIndex + 6);
        int* i = _indices.data() + firstIndex;
        const int base = static_cast<int>(first);
        i[0] = base, i[1] = base + 1, i[2] = base + 2, i[3] = base, i[4] = base + 2, i[5] = base + 3;
        _items.push_back({key, static_cast<std::uint32_t>(_items.size()), texture, static_cast<std::uint32_t>(first), 4,
                          static_cast<std::uint32_t>(firstIndex), 6});
    }
    /// Vertices added to the current item so far.
    int ItemVertexCount() const { return static_cast<int>(_vertices.size() - _itemVertexStart); }
    /// Ends the current item; an empty item or one wholly off screen is dropped (counted as culled).
    void End();

    /// Sorts the items and makes the batches.
    void Build();
    /// Draws the batches (after Build).
    void Submit(SDL_Renderer* renderer, const TextureTable& textures) const;

    const std::vector<RenderBatch>& batches() const { return _batches; }
    std::size_t itemCount() const { return _items.size(); }
    std::size_t culledCount() const { return _culled; }
    std::size_t vertexCount() const { return _vertices.size(); }
    /// The (sorting layer, texture) pairs among the items drawn (after Build): the fewest batches the frame
    /// could be drawn in without moving an item out of its layer. For benchmarks and tests.
    std::size_t LayerTexturePairs() const;
    /// The sorting layers among the items drawn (after Build).
    std::size_t LayersDrawn() const;

private:
    struct Item {
        std::uint64_t key;
        std::uint32_t arrival;
        int texture;
        std::uint32_t firstVertex, vertexCount, firstIndex, indexCount;
    };

    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    std::vector<Item> _items;
    std::vector<SDL_Vertex> _batchVertices;
    std::vector<int> _batchIndices;
    std::vector<RenderBatch> _batches;
    std::size_t _itemVertexStart = 0;
    std::size_t _itemIndexStart = 0;
    std::uint64_t _itemKey = 0;
    int _itemTexture = 0;
    float _minX = 0, _maxX = 0, _minY = 0, _maxY = 0;
    float _width = 0, _height = 0;
    std::size_t _culled = 0;
};

}  // namespace rs
