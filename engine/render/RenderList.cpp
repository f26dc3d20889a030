/*
 * Gathers one frame's triangles as separate items, then sorts them and copies them into batches
 * that can each be drawn with one call. A frame runs Clear, then any number of items (Begin,
 * Vertex, Triangle and End, or Quad), then Build, then Submit. Items point into shared vertex and
 * index buffers by offset, and Build writes a second pair of buffers in sorted order, leaving the
 * first pair as the makers filled it.
 */
#include "engine/render/RenderList.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/render/TextureTable.h"

namespace rs {

// Adding 32768 makes negative layers sort below positive ones in an unsigned key: layer -1 becomes
// 32767 and layer 0 becomes 32768. The layer fills the top 16 bits, the order the next 16 and the
// sequence the low 32.
std::uint64_t RenderList::SortKey(int sortingLayer, int sortingOrder, std::uint32_t sequence) {
    auto biased = [](int v) { return static_cast<std::uint64_t>(std::clamp(v, -32768, 32767) + 32768); };
    return (biased(sortingLayer) << 48) | (biased(sortingOrder) << 32) | sequence;
}

void RenderList::Clear(int viewportWidth, int viewportHeight) {
    _vertices.clear();
    _indices.clear();
    _items.clear();
    _batchVertices.clear();
    _batchIndices.clear();
    _batches.clear();
    _culled = 0;
    _width = static_cast<float>(viewportWidth);
    _height = static_cast<float>(viewportHeight);
}

void RenderList::Begin(std::uint64_t key, int texture) {
    _itemVertexStart = _vertices.size();
    _itemIndexStart = _indices.size();
    _itemKey = key;
    _itemTexture = texture;
    // The box starts inside out, so the first vertex sets all four limits.
    _minX = _minY = std::numeric_limits<float>::max();
    _maxX = _maxY = std::numeric_limits<float>::lowest();
}

void RenderList::End() {
    const std::size_t vertexCount = _vertices.size() - _itemVertexStart;
    const std::size_t indexCount = _indices.size() - _itemIndexStart;
    // A box that just touches the edge (_maxX equal to 0, say) is kept. Cutting the buffers back
    // to the item's start works because the open item is always at their tail, so items must not
    // be nested. An item without vertices or without indices is dropped but not counted.
    if (vertexCount == 0 || indexCount == 0 || _maxX < 0 || _maxY < 0 || _minX > _width || _minY > _height) {
        if (vertexCount > 0 && indexCount > 0) ++_culled;
        _vertices.resize(_itemVertexStart);
        _indices.resize(_itemIndexStart);
        return;
    }
    _items.push_back({_itemKey, static_cast<std::uint32_t>(_items.size()), _itemTexture,
                      static_cast<std::uint32_t>(_itemVertexStart), static_cast<std::uint32_t>(vertexCount),
                      static_cast<std::uint32_t>(_itemIndexStart), static_cast<std::uint32_t>(indexCount)});
}

void RenderList::Build() {
    // std::sort is not stable, so arrival decides between items that share a key.
    std::sort(_items.begin(), _items.end(),
              [](const Item& a, const Item& b) { return a.key != b.key ? a.key < b.key : a.arrival < b.arrival; });
    // Room by doubling: reserving the exact size again each frame would reallocate on every frame that draws a
    // little more than any before.
    if (_batchVertices.capacity() < _vertices.size())
        _batchVertices.reserve(std::max(_vertices.size(), 2 * _batchVertices.capacity()));
    if (_batchIndices.capacity() < _indices.size())
        _batchIndices.reserve(std::max(_indices.size(), 2 * _batchIndices.capacity()));
    RenderBatch* open = nullptr;
    for (const Item& item : _items) {
        // Only neighbours in sorted order are joined: textures A, B, A give three batches. The
        // pointer is taken afresh after each push_back, which may move the vector.
        if (!open || open->texture != item.texture) {
            _batches.push_back({item.texture, static_cast<std::uint32_t>(_batchVertices.size()), 0,
                                static_cast<std::uint32_t>(_batchIndices.size()), 0});
            open = &_batches.back();
        }
        // Indices of a batch count from the batch's first vertex, as SDL_RenderGeometry reads them.
        const int shift = static_cast<int>(open->vertexCount) - static_cast<int>(item.firstVertex);
        _batchVertices.insert(_batchVertices.end(), _vertices.begin() + item.firstVertex,
                              _vertices.begin() + item.firstVertex + item.vertexCount);
        const std::size_t at = _batchIndices.size();
        _batchIndices.resize(at + item.indexCount);
        const int* from = _indices.data() + item.firstIndex;
        int* to = _batchIndices.data() + at;
        // With 4 vertices already in the batch and an item starting at vertex 8, shift is -4, so
        // index 8 becomes 4.
        for (std::uint32_t i = 0; i < item.indexCount; ++i) to[i] = from[i] + shift;
        open->vertexCount += item.vertexCount;
        open->indexCount += item.indexCount;
    }
}

std::size_t RenderList::LayerTexturePairs() const {
    std::vector<std::pair<std::uint64_t, int>> pairs;
    pairs.reserve(_items.size());
    for (const Item& item : _items) pairs.emplace_back(item.key >> 48, item.texture);
    std::sort(pairs.begin(), pairs.end());
    // std::unique drops equal neighbours only, hence the sort before it.
    return static_cast<std::size_t>(std::unique(pairs.begin(), pairs.end()) - pairs.begin());
}

std::size_t RenderList::LayersDrawn() const {
    // Sorted by key, so each layer's items follow one another.
    std::size_t layers = 0;
    for (std::size_t i = 0; i < _items.size(); ++i) {
        if (i == 0 || _items[i].key >> 48 != _items[i - 1].key >> 48) ++layers;
    }
    return layers;
}

void RenderList::Submit(SDL_Renderer* renderer, const TextureTable& textures) const {
    // Batches go out in sorted order, so later ones paint over earlier ones.
    for (const RenderBatch& b : _batches) {
        SDL_RenderGeometry(renderer, textures.Get(b.texture), _batchVertices.data() + b.firstVertex,
                           static_cast<int>(b.vertexCount), _batchIndices.data() + b.firstIndex,
                           static_cast<int>(b.indexCount));
    }
}

}  // namespace rs
