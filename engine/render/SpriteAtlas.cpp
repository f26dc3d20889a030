/*
 * Turns a JSON atlas index into sprites, pages and animation lists that are then looked up by
 * name. Load checks the index through IndexReader, gets each sprite's page from GetPage, which
 * loads a page once and keeps it under its path, and copies the page's texture ids into the
 * sprite. With a renderer, a new page has only its normal texture filled; its picture waits in
 * _unfinished until FinishMaterials paints the other two or DropUnfinished throws it away.
 * Reupload reads the kept pages again and puts new textures under the old ids, so sprites already
 * handed out need no change.
 */
#include "engine/render/SpriteAtlas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/JsonErrors.h"
#include "engine/platform/AssetFile.h"
#include "engine/render/TextureTable.h"

namespace rs {
namespace {

using Json = nlohmann::json;

// Reports faults of one index file, each naming the file and the JSON pointer of the field.
class IndexReader {
public:
    explicit IndexReader(std::string file) : _file(std::move(file)), _errors("Atlas index \"" + _file + "\"") {}
    void Fault(const std::string& pointer, const std::string& what) { _errors.Error(pointer, what); }
    // True while no fault has been reported through this reader. Lines written straight to Log do
    // not count, which is why Load adds a fault of its own when GetPage fails.
    bool ok() const { return _errors.errorCount() == 0; }
    const std::string& file() const { return _file; }

    // Like the other field readers, writes `out` only on success, so a default already there
    // survives a fault. `base` is the pointer of the enclosing object: "/sprites/3" and "w" are
    // reported as "/sprites/3/w".
    bool Int(const Json& object, const std::string& base, const char* key, int minimum, int& out) {
        auto it = object.find(key);
        if (it == object.end()) return Missing(base, key, "an integer");
        // The type is tested first because get would throw on a string or an object. A value
        // written as 2.0 is a floating-point number to the parser and is refused.
        if (!it->is_number_integer() || it->get<long long>() < minimum) {
            Fault(base + "/" + key, "expected an integer of at least " + std::to_string(minimum));
            return false;
        }
        out = it->get<int>();
        return true;
    }
    // Accepts lo to hi inclusive; with openLow, lo itself is refused too, as for sizes, where 0
    // would leave nothing to draw.
    bool Number(const Json& object, const std::string& base, const char* key, float lo, float hi, bool openLow,
                float& out) {
        auto it = object.find(key);
        if (it == object.end()) return Missing(base, key, "a number");
        if (!it->is_number()) {
            Fault(base + "/" + key, "expected a number");
            return false;
        }
        const float v = it->get<float>();
        if (v < lo || v > hi || (openLow && v <= lo)) {
            // A bound of 1e30 or more is left out of the message, so callers pass 1e31f to mean
            // "no upper limit": the text then reads "above 0.0" and not "from 0.0 to 1.0".
            Fault(base + "/" + key, std::string("expected a number ") + (openLow ? "above " : "from ") +
                                        Json(lo).dump() + (hi < 1e30f ? " to " + Json(hi).dump() : std::string()));
            return false;
        }
        out = v;
        return true;
    }
    bool String(const Json& object, const std::string& base, const char* key, std::string& out) {
        auto it = object.find(key);
        if (it == object.end()) return Missing(base, key, "a string");
        if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
            Fault(base + "/" + key, "expected a non-empty string");
            return false;
        }
        out = it->get<std::string>();
        return true;
    }
    // Hands back a pointer into the parsed document, not a copy: it is good only while that
    // document lives unchanged.
    bool Object(const Json& object, const std::string& base, const char* key, const Json*& out) {
        auto it = object.find(key);
        if (it == object.end()) return Missing(base, key, "an object");
        if (!it->is_object()) {
            Fault(base + "/" + key, "expected an object");
            return false;
        }
        out = &*it;
        return true;
    }

private:
    // Returns false in every case, so a reader can report the absent field and fail in one
    // statement.
    bool Missing(const std::string& base, const char* key, const char* what) {
        Fault(base + "/" + key, std::string("missing; expected ") + what);
        return false;
    }
    // Must stay declared before _errors: members are initialised in declaration order, and the
    // constructor builds the title of _errors from _file after the parameter has been moved from.
    std::string _file;
    JsonErrors _errors;
};

// Takes over `source` and frees it even when the conversion fails, so callers must not touch it
// afterwards. The result is the caller's to free, or null. Repaint and the blank textures rely on
// this pixel format.
SDL_Surface* Converted(SDL_Surface* source) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(source);
    return rgba;
}

// Rewrites every pixel of a RGBA32 surface; `paint` gets r, g, b and may change them (alpha is kept).
template <class F>
void Repaint(SDL_Surface* s, F paint) {
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch, not by width times 4, since a surface may pad its rows.
        auto* row = static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) paint(row[x * 4 + 0], row[x * 4 + 1], row[x * 4 + 2]);
    }
    SDL_UnlockSurface(s);
}

// The flash page: every pixel white, its alpha kept.
void PaintWhite(SDL_Surface* s) {
    Repaint(s, [](Uint8& r, Uint8& g, Uint8& b) { r = g = b = 255; });
}

// The locked page: every pixel its own grey (its luminance), its alpha kept.
void PaintGrey(SDL_Surface* s) {
    Repaint(s, [](Uint8& r, Uint8& g, Uint8& b) {
        // The weights add up to 256, so the shift by 8 brings the sum back to 0..255: white gives
        // 255 * 256 >> 8 = 255, pure red 255 * 77 >> 8 = 76. The sum is computed as int, so it
        // cannot overflow a byte on the way.
        const auto l = static_cast<Uint8>((r * 77 + g * 150 + b * 29) >> 8);
        r = g = b = l;
    });
}

// Copies the pixels, so the surface stays the caller's to free. Blending is switched on so that
// the alpha of the page counts when it is drawn. Null when SDL cannot create the texture.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

}  // namespace

// Returns the page of that file, loading it at the first request, or null when it cannot be read
// or converted. A failure is not remembered, so the next sprite on the same page tries the file
// again. Declared sizes of 0 mean that the index gave none.
const SpriteAtlas::Page* SpriteAtlas::GetPage(const std::filesystem::path& file, const std::string& indexName,
                                              const std::string& field, int declaredWidth, int declaredHeight,
                                              SDL_Renderer* renderer, TextureTable& textures) {
    // Normalised so that different spellings of one path, such as "ui/./a.png" and "ui/a.png",
    // share one page and one set of textures.
    const std::string key = file.lexically_normal().string();
    if (auto it = _pages.find(key); it != _pages.end()) return &it->second;

    Page page;
    if (!renderer && declaredWidth > 0 && declaredHeight > 0) {
        // List-only: no pixels are needed, only the page size for texture coordinates.
        page.width = declaredWidth;
        page.height = declaredHeight;
        // Ids are taken even without pixels, so sprites of a run without a renderer still carry
        // ids of their own per page and material.
        for (int& t : page.textures) t = textures.Add(nullptr);
        return &_pages.emplace(key, page).first->second;
    }
    // The 1 makes SDL_image close the stream, whether or not the picture loads.
    SDL_Surface* loaded = IMG_Load_RW(AssetFile::Open(key), 1);  // from the APK on Android
    if (!loaded) {
        Log::Error("Atlas index \"" + indexName + "\": " + field + ": atlas page \"" + key + "\" could not be read (" +
                   IMG_GetError() + ")");
        return nullptr;
    }
    SDL_Surface* normal = Converted(loaded);
    if (!normal) {
        Log::Error("Atlas page \"" + key + "\" could not be converted (" + SDL_GetError() + ")");
        return nullptr;
    }
    page.width = normal->w;
    page.height = normal->h;
    // A wrong declaration only warns and does not make Load fail: texture coordinates are worked
    // out from the measured size, which is the one the texture has.
    if (declaredWidth > 0 && (declaredWidth != page.width || declaredHeight != page.height)) {
        Log::Warning("Atlas index \"" + indexName + "\": atlas page \"" + key + "\" is " + std::to_string(page.width) +
                     "x" + std::to_string(page.height) + ", the index says " + std::to_string(declaredWidth) + "x" +
                     std::to_string(declaredHeight) + "; using the picture's size");
    }
    if (renderer) {
        // The normal page now; the white and grey ones as blank textures of the same size, painted before the
        // first frame that draws with them (or the frame after the first), so the first picture waits only for
        // what it shows. The textures exist from the start, so whoever keeps one keeps the painted one.
        page.textures[static_cast<int>(Material::Normal)] = textures.Add(MakeTexture(renderer, normal));
        auto blank = [&] {
            // Same format and size as `normal`, because PaintMaterials later copies raw rows of
            // that surface into it without conversion.
            SDL_Texture* t =
                SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, normal->w, normal->h);
            if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            return textures.Add(t);
        };
        page.textures[static_cast<int>(Material::Flash)] = blank();
        page.textures[static_cast<int>(Material::Locked)] = blank();
        // The picture now belongs to _unfinished and must not be freed here; PaintMaterials or
        // DropUnfinished frees it.
        _unfinished.push_back({normal, page.textures[static_cast<int>(Material::Flash)],
                               page.textures[static_cast<int>(Material::Locked)]});
    } else {
        for (int& t : page.textures) t = textures.Add(nullptr);
        SDL_FreeSurface(normal);
    }
    return &_pages.emplace(key, page).first->second;
}

// Frees only pictures still waiting to be painted; the textures are held by the TextureTable, not
// by the atlas.
SpriteAtlas::~SpriteAtlas() { DropUnfinished(); }

// Gives up the waiting pictures without painting them. Their flash and locked textures keep
// whatever they hold, so apart from destruction this belongs where those textures are about to be
// replaced.
void SpriteAtlas::DropUnfinished() {
    for (const Unfinished& u : _unfinished) SDL_FreeSurface(u.picture);
    _unfinished.clear();
}

// Whether this id is a flash or locked texture still waiting for its paint. Normal textures are
// filled in GetPage and are not looked for here.
bool SpriteAtlas::IsUnfinished(int texture) const {
    return std::any_of(_unfinished.begin(), _unfinished.end(),
                       [&](const Unfinished& u) { return u.flash == texture || u.locked == texture; });
}

// Paints every waiting page and empties the queue; a second call finds nothing to do.
// PaintMaterials has already freed each picture, so the list is just cleared: going through
// DropUnfinished here would free them twice.
void SpriteAtlas::FinishMaterials(TextureTable& textures) {
    for (const Unfinished& u : _unfinished) PaintMaterials(u.picture, textures.Get(u.flash), textures.Get(u.locked));
    _unfinished.clear();
}

// Consumes `picture`: it is freed even if both textures are null. White goes onto a duplicate
// because painting it would wipe out the colours that the grey is computed from.
void SpriteAtlas::PaintMaterials(SDL_Surface* picture, SDL_Texture* flash, SDL_Texture* locked) {
    SDL_Surface* white = SDL_DuplicateSurface(picture);
    if (white) {
        PaintWhite(white);
        if (flash) SDL_UpdateTexture(flash, nullptr, white->pixels, white->pitch);
        SDL_FreeSurface(white);
    }
    // The grey page is painted over the picture itself: it is not needed after this.
    PaintGrey(picture);
    if (locked) SDL_UpdateTexture(locked, nullptr, picture->pixels, picture->pitch);
    SDL_FreeSurface(picture);
}

// Makes all three textures at once, for Reupload. `normal` is left unpainted and stays the
// caller's; an entry of `out` is null where its texture could not be created.
void SpriteAtlas::MakePageTextures(SDL_Renderer* renderer, SDL_Surface* normal, SDL_Texture* out[kMaterialCount]) {
    SDL_Surface* flash = SDL_DuplicateSurface(normal);
    SDL_Surface* grey = SDL_DuplicateSurface(normal);
    PaintWhite(flash);
    PaintGrey(grey);
    out[static_cast<int>(Material::Normal)] = MakeTexture(renderer, normal);
    out[static_cast<int>(Material::Flash)] = MakeTexture(renderer, flash);
    out[static_cast<int>(Material::Locked)] = MakeTexture(renderer, grey);
    SDL_FreeSurface(flash);
    SDL_FreeSurface(grey);
}

// Returns how many pages were made again, 0 without a renderer. A page that cannot be read is
// logged and skipped, and the others still go ahead.
int SpriteAtlas::Reupload(SDL_Renderer* renderer, TextureTable& textures) {
    if (!renderer) return 0;
    // Every texture is made whole again below, so nothing is left to paint.
    DropUnfinished();
    int made = 0;
    // The key of a page is the path it was loaded from, so the pages can be read again without the
    // index.
    for (const auto& [file, page] : _pages) {
        SDL_Surface* loaded = IMG_Load_RW(AssetFile::Open(file), 1);
        SDL_Surface* normal = loaded ? Converted(loaded) : nullptr;
        if (!normal) {
            Log::Error("Atlas page \"" + file + "\" could not be read again after the graphics device was reset (" +
                       IMG_GetError() + ")");
            continue;
        }
        SDL_Texture* fresh[kMaterialCount] = {};
        MakePageTextures(renderer, normal, fresh);
        SDL_FreeSurface(normal);
        // The new texture goes in under the old id, which is what keeps the ids copied into each
        // Sprite valid.
        for (int m = 0; m < kMaterialCount; ++m) textures.Replace(page.textures[m], fresh[m]);
        ++made;
    }
    return made;
}

// Adds the index to what the atlas already holds. False means that at least one fault was
// reported, not that nothing was loaded: a bad sprite is left out while the good ones around it
// stay usable. Only an unreadable file, bad JSON or a missing sprite array ends the load early.
bool SpriteAtlas::Load(const std::filesystem::path& indexFile, SDL_Renderer* renderer, TextureTable& textures) {
    IndexReader reader(indexFile.string());
    const std::optional<std::string> text = AssetFile::Read(indexFile);
    if (!text) {
        reader.Fault("", "the file cannot be opened");
        return false;
    }
    // The last argument turns exceptions off: broken text comes back as a discarded value, tested
    // next.
    Json index = Json::parse(*text, nullptr, false);
    if (index.is_discarded()) {
        reader.Fault("", "not valid JSON");
        return false;
    }
    if (!index.is_object()) {
        reader.Fault("", "expected an object");
        return false;
    }
    const std::filesystem::path folder = indexFile.parent_path();

    // Declared page sizes (optional: a page that is not listed is measured from its picture).
    std::map<std::string, std::pair<int, int>> declared;
    if (auto it = index.find("atlases"); it != index.end()) {
        if (!it->is_array()) {
            reader.Fault("/atlases", "expected an array");
        } else {
            for (std::size_t i = 0; i < it->size(); ++i) {
                const Json& a = (*it)[i];
                const std::string base = "/atlases/" + std::to_string(i);
                if (!a.is_object()) {
                    reader.Fault(base, "expected an object");
                    continue;
                }
                std::string file;
                int w = 0, h = 0;
                if (reader.String(a, base, "file", file) && reader.Int(a, base, "width", 1, w) &&
                    reader.Int(a, base, "height", 1, h)) {
                    // Kept under the name exactly as written, which a sprite's "atlas" must match
                    // to find it. If a file is declared twice, the later size wins.
                    declared[file] = {w, h};
                }
            }
        }
    }

    auto sprites = index.find("sprites");
    if (sprites == index.end() || !sprites->is_array()) {
        reader.Fault("/sprites", sprites == index.end() ? "missing; expected an array" : "expected an array");
        return false;
    }
    for (std::size_t i = 0; i < sprites->size(); ++i) {
        const Json& s = (*sprites)[i];
        const std::string base = "/sprites/" + std::to_string(i);
        if (!s.is_object()) {
            reader.Fault(base, "expected an object");
            continue;
        }
        // Allocated on its own and held by pointer, so its address stays the same while _sprites
        // grows and components can keep plain pointers to it.
        auto sprite = std::make_unique<Sprite>();
        std::string atlasFile;
        const Json* size = nullptr;
        // The reader is called before `&& good` in each of these lines, so it runs even after an
        // earlier fault and one load reports all the bad fields of a sprite.
        bool good = reader.String(s, base, "name", sprite->name);
        good = reader.String(s, base, "atlas", atlasFile) && good;
        good = reader.Int(s, base, "x", 0, sprite->x) && good;
        good = reader.Int(s, base, "y", 0, sprite->y) && good;
        good = reader.Int(s, base, "w", 1, sprite->w) && good;
        good = reader.Int(s, base, "h", 1, sprite->h) && good;
        if (reader.Object(s, base, "size", size)) {
            good = reader.Number(*size, base + "/size", "w", 0, 1e31f, true, sprite->size.x) && good;
            good = reader.Number(*size, base + "/size", "h", 0, 1e31f, true, sprite->size.y) && good;
        } else {
            good = false;
        }
        // Without a pivot the sprite keeps its default, the centre. A pivot that is given must
        // have both x and y.
        if (s.contains("pivot")) {
            const Json* pivot = nullptr;
            if (reader.Object(s, base, "pivot", pivot)) {
                good = reader.Number(*pivot, base + "/pivot", "x", 0, 1, false, sprite->pivot.x) && good;
                good = reader.Number(*pivot, base + "/pivot", "y", 0, 1, false, sprite->pivot.y) && good;
            } else {
                good = false;
            }
        }
        // Optional like the pivot, with borders of 0 by default, but all four sides are required
        // once it is there.
        if (s.contains("slice")) {
            const Json* slice = nullptr;
            if (reader.Object(s, base, "slice", slice)) {
                good = reader.Number(*slice, base + "/slice", "left", 0, 1e31f, false, sprite->sliceLeft) && good;
                good = reader.Number(*slice, base + "/slice", "top", 0, 1e31f, false, sprite->sliceTop) && good;
                good = reader.Number(*slice, base + "/slice", "right", 0, 1e31f, false, sprite->sliceRight) && good;
                good = reader.Number(*slice, base + "/slice", "bottom", 0, 1e31f, false, sprite->sliceBottom) && good;
            } else {
                good = false;
            }
        }
        // Checked before GetPage, so a page named only by faulty sprites is never loaded.
        if (!good) continue;
        // _sprites outlives a single Load, so a name taken by an earlier index counts as a
        // duplicate too.
        if (_sprites.count(sprite->name)) {
            reader.Fault(base + "/name", "sprite \"" + sprite->name + "\" is listed twice; the first is kept");
            continue;
        }
        auto d = declared.find(atlasFile);
        const Page* page =
            GetPage(folder / atlasFile, reader.file(), base + "/atlas", d == declared.end() ? 0 : d->second.first,
                    d == declared.end() ? 0 : d->second.second, renderer, textures);
        if (!page) {
            reader.Fault(base + "/atlas", "no usable atlas page \"" + atlasFile + "\"");
            continue;
        }
        // The far edge may touch the border: on a page 64 wide, x 48 with w 16 fits, x 49 does
        // not.
        if (sprite->x + sprite->w > page->width || sprite->y + sprite->h > page->height) {
            reader.Fault(base + "/w", "the rectangle " + std::to_string(sprite->x) + "," + std::to_string(sprite->y) +
                                          " " + std::to_string(sprite->w) + "x" + std::to_string(sprite->h) +
                                          " does not fit on \"" + atlasFile + "\" (" + std::to_string(page->width) +
                                          "x" + std::to_string(page->height) + ")");
            continue;
        }
        for (int m = 0; m < kMaterialCount; ++m) sprite->textures[m] = page->textures[m];
        // On a page 256 wide, x 64 and w 32 give u0 = 64 / 256 = 0.25 and u1 = 96 / 256 = 0.375.
        sprite->u0 = static_cast<float>(sprite->x) / static_cast<float>(page->width);
        sprite->v0 = static_cast<float>(sprite->y) / static_cast<float>(page->height);
        sprite->u1 = static_cast<float>(sprite->x + sprite->w) / static_cast<float>(page->width);
        sprite->v1 = static_cast<float>(sprite->y + sprite->h) / static_cast<float>(page->height);
        // A copy for the key, since the stored sprite must keep its own name.
        std::string name = sprite->name;
        _sprites.emplace(std::move(name), std::move(sprite));
    }

    // Frame names are not checked against the sprites, so a list may name one that does not exist.
    if (auto it = index.find("animations"); it != index.end()) {
        if (!it->is_object()) {
            reader.Fault("/animations", "expected an object");
        } else {
            for (const auto& [name, frames] : it->items()) {
                const std::string base = "/animations/" + JsonErrors::PointerKey(name);
                if (!frames.is_array()) {
                    reader.Fault(base, "expected an array of sprite names");
                    continue;
                }
                std::vector<std::string> list;
                for (std::size_t i = 0; i < frames.size(); ++i) {
                    if (!frames[i].is_string()) {
                        reader.Fault(base + "/" + std::to_string(i), "expected a sprite name");
                        // Drops only this frame: ["a", 3, "b"] is stored as a, b, and Load returns
                        // false.
                        continue;
                    }
                    list.push_back(frames[i].get<std::string>());
                }
                // Unlike a sprite, an animation of a name already known replaces the earlier list.
                _animations[name] = std::move(list);
            }
        }
    }
    return reader.ok();
}

// Null for an unknown name, without logging; the sprite remains owned by the atlas.
const Sprite* SpriteAtlas::Find(std::string_view name) const {
    auto it = _sprites.find(name);
    return it == _sprites.end() ? nullptr : it->second.get();
}

// Points at the stored list itself, so a later Load that defines the same animation changes what
// the caller sees.
const std::vector<std::string>* SpriteAtlas::FindAnimation(std::string_view name) const {
    auto it = _animations.find(name);
    return it == _animations.end() ? nullptr : &it->second;
}

}  // namespace rs
