/*
 * Resolves one font file and face, then hands out an open font per pixel size. The setters record
 * the choice, drop the open sizes and reset the lookup state, but no file is touched until Get
 * runs. Get calls Locate if the source is still unresolved, starts SDL_ttf on first need, opens
 * the size and keeps it in _sizes. A failure is remembered too, so later calls return nullptr at
 * once until a setter clears it.
 */
#include "engine/ui/FontLibrary.h"

#include <SDL_ttf.h>
#if RS_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/AssetFile.h"

namespace rs {

namespace {
constexpr std::string_view kPackage = "fonts-noto-cjk";

// A locale as a fontconfig language: letters, digits, '-' and '_' only (anything else would be read as more
// of the pattern).
bool IsLocaleName(std::string_view locale) {
    // An empty locale is refused too, which sends callers to the default face.
    if (locale.empty()) return false;
    for (char c : locale) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}
}  // namespace

#if RS_HAVE_FONTCONFIG
namespace {
// The matched font's families include "Noto Sans CJK" (fontconfig always answers with some font, even a
// fallback that lacks the Japanese and Chinese glyphs, so the answer is checked).
bool IsNotoCjk(FcPattern* match) {
    FcChar8* family = nullptr;
    // A pattern can hold several family names, so each index is tried until fontconfig has no
    // more. The strings belong to the pattern and are only read here.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        if (std::string_view(reinterpret_cast<const char*>(family)).find("Noto Sans CJK") != std::string_view::npos) {
            return true;
        }
    }
    return false;
}
}  // namespace
#endif

FontLibrary::~FontLibrary() {
    // Fonts must be closed before TTF_Quit shuts the library down, and TTF_Quit runs only if this
    // object's TTF_Init succeeded.
    CloseAll();
    if (_ttfStarted) TTF_Quit();
}

// Every TTF_Font pointer handed out by Get dangles after this, so users must call Get again; the
// callers that change the face raise _generation to tell them.
void FontLibrary::CloseAll() {
    for (auto& [size, font] : _sizes) {
        if (font) TTF_CloseFont(font);
    }
    _sizes.clear();
}

void FontLibrary::UseFontFile(std::string path, int faceIndex) {
    CloseAll();
    _path = std::move(path);
    _faceIndex = faceIndex;
    _fileGiven = true;
    // The path is already known, so Get skips Locate and the file is first opened when a size is
    // asked for.
    _located = true;
    _failed = false;
    ++_generation;
}

void FontLibrary::UsePackagedCollection(std::string path) {
    CloseAll();
    _path = std::move(path);
    // Uses the locale set so far; SetLocale works the face out again later, so the two calls may
    // come in either order.
    _faceIndex = CollectionFace(_locale);
    _packaged = true;
    _fileGiven = false;
    _located = false;
    _failed = false;
    ++_generation;
}

int FontLibrary::CollectionFace(std::string_view locale) {
    if (!IsLocaleName(locale)) return 0;
    std::string lower(locale);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c == '_') c = '-';
    }
    // The exact and longer Chinese tags must be tested before the plain "zh" prefix, which would
    // swallow them. "zh_Hant_TW" becomes "zh-hant-tw" and gives 3, "zh-CN" falls through to 2, and
    // "fr" ends at 0.
    if (lower.starts_with("ko")) return 1;
    if (lower == "zh-tw" || lower.starts_with("zh-hant")) return 3;
    if (lower == "zh-hk" || lower == "zh-mo") return 4;
    if (lower.starts_with("zh")) return 2;
    return 0;
}

void FontLibrary::SetLocale(std::string_view locale) {
    if (locale == _locale) return;
    _locale.assign(locale);
    // The locale is stored even when a given file ignores it, so a later UsePackagedCollection
    // still picks the right face.
    if (_fileGiven) return;
    if (_packaged) {
        const int face = CollectionFace(_locale);
        // Locales that share a face, such as "zh-cn" and "zh-sg" (both 2), keep the open sizes and
        // the generation.
        if (face == _faceIndex) return;
        CloseAll();
        _faceIndex = face;
        _located = false;
        _failed = false;
        ++_generation;
        return;
    }
    CloseAll();
    // The path must be emptied because Locate takes a non-empty path as proof that a match was
    // found. The new face is unknown until then, so the generation moves on even if the same one
    // is found again.
    _path.clear();
    _faceIndex = 0;
    _located = false;
    _failed = false;
    ++_generation;
}

#if RS_HAVE_FONTCONFIG
namespace {
// The Noto Sans CJK face fontconfig prefers for `pattern`, as its file and face index; false when the answer is
// another font (fontconfig always answers with some font).
bool MatchNotoCjk(FcConfig* config, const std::string& pattern, std::string& file, int& faceIndex) {
    FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!query) return false;
    // Both substitutions have to run before FcFontMatch: they apply the configured rules and fill
    // in the defaults that matching relies on.
    FcConfigSubstitute(config, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, query, &result);
    FcChar8* path = nullptr;
    bool found = false;
    if (match && IsNotoCjk(match) && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
        // The path belongs to the pattern, so it is copied before the pattern is destroyed. The
        // outputs are written only on success, which lets the caller try a second pattern.
        file = reinterpret_cast<const char*>(path);
        int index = 0;
        faceIndex = FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch ? index : 0;
        found = true;
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(query);
    return found;
}
}  // namespace
#endif

void FontLibrary::Locate() {
    // Set before anything can fail, so an unsuccessful search is not repeated on each Get.
    _located = true;
    if (_packaged) {
        if (AssetFile::Exists(_path)) return;
        _failed = true;
        // This flag is not cleared by the setters, so a missing font is logged once in the
        // object's life, while _failed is set every time.
        if (_reportedMissing) return;
        _reportedMissing = true;
        Log::Error("Text: the font \"" + _path + "\" shipped with the game cannot be read. Text will not be drawn.");
        return;
    }
#if RS_HAVE_FONTCONFIG
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        _failed = true;
        if (_reportedMissing) return;
        _reportedMissing = true;
        Log::Error(std::string("Text: fontconfig could not be initialised, so the font \"") + kFamily +
                   "\" cannot be found; install the Debian package " + std::string(kPackage) +
                   ". Text will not be drawn.");
        return;
    }
    // The family without its face suffix, with the locale's language: fontconfig's rules for Noto CJK pick
    // the face that writes that language.
    const bool byLocale =
        IsLocaleName(_locale) && MatchNotoCjk(config, "Noto Sans CJK:lang=" + _locale, _path, _faceIndex);
    // Second try with the default family, for a locale that is empty, malformed or without a Noto
    // CJK match.
    if (!byLocale) MatchNotoCjk(config, kFamily, _path, _faceIndex);
    FcConfigDestroy(config);
    if (_path.empty()) {
        _failed = true;
        if (_reportedMissing) return;
        _reportedMissing = true;
        Log::Error(std::string("Text: the font \"") + kFamily +
                   "\" (Noto Sans CJK) was not found through fontconfig; "
                   "install the Debian package " +
                   std::string(kPackage) + ". Text will not be drawn.");
    }
#else
    _failed = true;
    if (_reportedMissing) return;
    _reportedMissing = true;
    Log::Error(
        "Text: this build has no fontconfig and no font shipped with the game was given. Text will not be drawn.");
#endif
}

// Opens size 16 as a real test and leaves it cached, so the first call can search, load and log.
bool FontLibrary::available() { return Get(16) != nullptr; }

TTF_Font* FontLibrary::Get(int pixelSize) {
    if (!_located) Locate();
    if (_failed) return nullptr;
    // Clamped before the lookup so that out-of-range sizes share an entry: 0 and 1 both use 1, 600
    // uses 512.
    pixelSize = std::clamp(pixelSize, 1, 512);
    if (auto it = _sizes.find(pixelSize); it != _sizes.end()) return it->second;
    if (!_ttfStarted) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("Text: SDL_ttf could not start: ") + TTF_GetError() + ". Text will not be drawn.");
            _failed = true;
            return nullptr;
        }
        _ttfStarted = true;
    }
    std::string why;
    SDL_RWops* file = AssetFile::Open(_path, &why);
    // The 1 gives the stream to SDL_ttf, which closes it with the font or when opening fails, so
    // it is not closed here.
    TTF_Font* font = file ? TTF_OpenFontIndexRW(file, 1, pixelSize, _faceIndex) : nullptr;
    if (!font) {
        // Puts the reason from AssetFile where TTF_GetError reads it below. The "%s" keeps percent
        // signs in the text from being taken as format codes.
        if (!file) TTF_SetError("%s", why.c_str());
        Log::Error("Text: the font file \"" + _path + "\" could not be opened (" + TTF_GetError() +
                   "); install the Debian package " + std::string(kPackage) + ". Text will not be drawn.");
        // Blocks every size, including those already open, until the source or face changes.
        _failed = true;
        return nullptr;
    }
    _sizes.emplace(pixelSize, font);
    return font;
}

}  // namespace rs
