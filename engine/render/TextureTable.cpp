/*
 * Keeps textures in a vector indexed by id, with slot 0 held null so that ids handed out start at
 * 1.
 */
#include "engine/render/TextureTable.h"

#include <SDL.h>

namespace rs {

TextureTable::TextureTable() : _textures(1, nullptr) {}

TextureTable::~TextureTable() { Clear(); }

int TextureTable::Add(SDL_Texture* texture) {
    _textures.push_back(texture);
    return static_cast<int>(_textures.size() - 1);
}

void TextureTable::Replace(int id, SDL_Texture* texture) {
    if (id <= 0 || static_cast<std::size_t>(id) >= _textures.size()) {
        if (texture) SDL_DestroyTexture(texture);
        return;
    }
    SDL_Texture*& slot = _textures[static_cast<std::size_t>(id)];
    if (slot) SDL_DestroyTexture(slot);
    slot = texture;
}

void TextureTable::Clear() {
    for (SDL_Texture* t : _textures) {
        if (t) SDL_DestroyTexture(t);
    }
    // Ids start again at 1, so one kept from before may name a different texture later.
    _textures.assign(1, nullptr);
}

}  // namespace rs
