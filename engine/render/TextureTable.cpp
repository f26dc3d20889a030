#include "engine/render/TextureTable.h"

#include <SDL.h>

namespace rs {

TextureTable::TextureTable() : _textures(1, nullptr) {}

TextureTable::~TextureTable() { Clear(); }

int TextureTable::Add(SDL_Texture* texture) {
    _textures.push_back(texture);
    return static_cast<int>(_textures.size() - 1);
}

void TextureTable::Clear() {
    for (SDL_Texture* t : _textures) {
        if (t) SDL_DestroyTexture(t);
    }
    _textures.assign(1, nullptr);
}

}  // namespace rs
