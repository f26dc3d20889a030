#pragma once
// The interface's font: Noto Sans CJK (Japanese face), which also covers Latin, Chinese and Portuguese text,
// found through fontconfig on first use and opened once per pixel size. A missing font is reported once with the
// Debian package that provides it; text then draws nothing.
#include <map>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace rs {

class FontLibrary {
public:
    /// The family asked of fontconfig.
    static constexpr const char* kFamily = "Noto Sans CJK JP";

    FontLibrary() = default;
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// The font at `pixelSize` (clamped to 1..512), or nullptr when no font is available.
    TTF_Font* Get(int pixelSize);
    /// Uses this font file (face `faceIndex` of a collection) instead of asking fontconfig; closes open sizes.
    void UseFontFile(std::string path, int faceIndex = 0);
    /// Whether a font file was found and opens.
    bool available();
    /// The font file in use, empty until found.
    const std::string& path() const { return _path; }

private:
    void Locate();
    void CloseAll();

    std::string _path;
    int _faceIndex = 0;
    bool _located = false;
    bool _failed = false;
    bool _ttfStarted = false;
    std::map<int, TTF_Font*> _sizes;
};

}  // namespace rs
