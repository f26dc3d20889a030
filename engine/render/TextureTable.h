#pragma once
// The textures the render system draws with, named by small integer ids. Draw items and sprites carry ids, not
// SDL pointers, so the render list batches the same way with or without a real renderer (list-only mode).

#include <vector>

struct SDL_Texture;

namespace rs {

/// Owns SDL textures by id. Id 0 is "no texture" (solid colour geometry). In list-only mode textures are null
/// but every Add still returns its own id.
class TextureTable {
public:
    TextureTable();
    ~TextureTable();
    TextureTable(const TextureTable&) = delete;
    TextureTable& operator=(const TextureTable&) = delete;

    /// Takes ownership of `texture` (may be null) and returns its id (> 0).
    int Add(SDL_Texture* texture);
    /// The texture of an id, or null for id 0, unknown ids and list-only textures.
    SDL_Texture* Get(int id) const {
        return id > 0 && static_cast<std::size_t>(id) < _textures.size() ? _textures[static_cast<std::size_t>(id)]
                                                                         : nullptr;
    }
    /// Puts `texture` (owned from now on, may be null) in the place of an id's texture, which is destroyed; the
    /// id stays valid. Unknown ids are ignored (and `texture` destroyed).
    void Replace(int id, SDL_Texture* texture);
    /// Destroys every texture; ids handed out before are no longer valid.
    void Clear();
    std::size_t size() const { return _textures.size() - 1; }

private:
    std::vector<SDL_Texture*> _textures;
};

}  // namespace rs
