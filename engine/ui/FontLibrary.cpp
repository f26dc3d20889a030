#include "engine/ui/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <string_view>

#include "engine/core/Log.h"

namespace rs {

namespace {
constexpr std::string_view kPackage = "fonts-noto-cjk";

// The matched font's families include "Noto Sans CJK" (fontconfig always answers with some font, even a
// fallback that lacks the Japanese and Chinese glyphs, so the answer is checked).
bool IsNotoCjk(FcPattern* match) {
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        if (std::string_view(reinterpret_cast<const char*>(family)).find("Noto Sans CJK") != std::string_view::npos) {
            return true;
        }
    }
    return false;
}
}  // namespace

FontLibrary::~FontLibrary() {
    CloseAll();
    if (_ttfStarted) TTF_Quit();
}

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
    _located = true;
    _failed = false;
}

void FontLibrary::Locate() {
    _located = true;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        Log::Error(std::string("Text: fontconfig could not be initialised, so the font \"") + kFamily +
                   "\" cannot be found; install the Debian package " + std::string(kPackage) +
                   ". Text will not be drawn.");
        _failed = true;
        return;
    }
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFamily));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcChar8* file = nullptr;
    int index = 0;
    if (match && IsNotoCjk(match) && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        _path = reinterpret_cast<const char*>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) _faceIndex = index;
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    if (_path.empty()) {
        Log::Error(std::string("Text: the font \"") + kFamily + "\" (Noto Sans CJK) was not found through fontconfig; "
                   "install the Debian package " + std::string(kPackage) + ". Text will not be drawn.");
        _failed = true;
    }
}

bool FontLibrary::available() { return Get(16) != nullptr; }

TTF_Font* FontLibrary::Get(int pixelSize) {
    if (!_located) Locate();
    if (_failed) return nullptr;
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
    TTF_Font* font = TTF_OpenFontIndex(_path.c_str(), pixelSize, _faceIndex);
    if (!font) {
        Log::Error("Text: the font file \"" + _path + "\" could not be opened (" + TTF_GetError() +
                   "); install the Debian package " + std::string(kPackage) + ". Text will not be drawn.");
        _failed = true;
        return nullptr;
    }
    _sizes.emplace(pixelSize, font);
    return font;
}

}  // namespace rs
