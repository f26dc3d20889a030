#pragma once
// The sprites of the baked art: the index written by the art baker (atlas.json) and its atlas pages
// (atlas_<N>.png). Index layout:
//   {"atlases": [{"file": "atlas_0.png", "width": 1024, "height": 512}, ...],
//    "sprites": [{"name": "enemies/bat_0", "atlas": "atlas_0.png", "x": 2, "y": 2, "w": 32, "h": 32,
//                 "pivot": {"x": 0.5, "y": 0.5}, "size": {"w": 1, "h": 1}}, ...],
//    "animations": {"enemies/bat": ["enemies/bat_0", "enemies/bat_1"], ...}}
// Pivots are fractions from the left and top edges; sizes are world units (16 art pixels per unit).

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace rs {

class TextureTable;

/// Sprites by name from one or more loaded indexes. Each page is kept three times (normal, white silhouette,
/// grey), so the flash and locked materials need no shader. Only the normal page is drawn at load; the white
/// and grey ones get their textures at once but their pixels later (FinishMaterials), so the first picture
/// does not wait for them.
class SpriteAtlas {
public:
    SpriteAtlas() = default;
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    /// Reads an index and its pages (relative to the index's folder). `renderer` null: list-only mode, no pixels
    /// are loaded (page sizes then come from the index). Every fault is one error line naming the file and the
    /// field; faulty sprites are skipped, the others are kept. Returns false when anything was wrong.
    bool Load(const std::filesystem::path& indexFile, SDL_Renderer* renderer, TextureTable& textures);

    /// Reads every page again and puts its textures in the place of the old ones, ids unchanged (the graphics
    /// device lost them: a phone's app back from the background). Returns the pages made again; a page that
    /// cannot be read is logged and keeps its old textures.
    int Reupload(SDL_Renderer* renderer, TextureTable& textures);

    /// Whether some page's white or grey texture still waits for its pixels.
    bool materialsPending() const { return !_unfinished.empty(); }
    /// Whether `texture` is one of the textures still waiting for its pixels.
    bool IsUnfinished(int texture) const;
    /// Paints the white and grey pages still waiting and hands them to their textures.
    void FinishMaterials(TextureTable& textures);

    /// The sprite of that name, or null.
    const Sprite* Find(std::string_view name) const;
    /// The frames of an animation named in the index ("enemies/bat" for enemies/bat_0, _1, ...), or null.
    const std::vector<std::string>* FindAnimation(std::string_view name) const;
    std::size_t spriteCount() const { return _sprites.size(); }
    std::size_t pageCount() const { return _pages.size(); }

private:
    struct Page {
        int textures[kMaterialCount] = {0, 0, 0};
        int width = 0;
        int height = 0;
    };
    /// A page whose white and grey textures exist but are still blank: its picture is kept until they are
    /// painted.
    struct Unfinished {
        SDL_Surface* picture;  // RGBA32, owned
        int flash;
        int locked;
    };
    /// The normal, flash and locked textures of a page's picture (RGBA32; not freed here).
    static void MakePageTextures(SDL_Renderer* renderer, SDL_Surface* normal, SDL_Texture* out[kMaterialCount]);
    /// Paints the white and grey pages of `picture` into their textures and frees the picture.
    static void PaintMaterials(SDL_Surface* picture, SDL_Texture* flash, SDL_Texture* locked);
    void DropUnfinished();
    /// The page of an image file, loading it on first use; null (after logging) when it cannot be used.
    const Page* GetPage(const std::filesystem::path& file, const std::string& indexName, const std::string& field,
                        int declaredWidth, int declaredHeight, SDL_Renderer* renderer, TextureTable& textures);

    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> _sprites;
    std::map<std::string, std::vector<std::string>, std::less<>> _animations;
    std::map<std::string, Page> _pages;  // by absolute file path
    std::vector<Unfinished> _unfinished;
};

}  // namespace rs
