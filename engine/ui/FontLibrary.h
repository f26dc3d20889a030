#pragma once
// The interface's font: Noto Sans CJK, which covers Latin, Japanese, Chinese and Korean text, found through
// fontconfig on first use and opened once per pixel size. The collection holds one face per writing tradition
// (the same character is drawn the Japanese, Simplified Chinese, Traditional Chinese or Korean way); the locale
// picks the face, the Japanese one when the locale names none of them. A missing font is reported once with the
// Debian package that provides it; text then draws nothing. A phone has no fontconfig: there the game ships the
// collection among its assets (UsePackagedCollection). Every font file is read through AssetFile, so a relative
// path reads from inside the APK.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace rs {

class FontLibrary {
public:
    /// The family asked of fontconfig when the locale picks no face of its own.
    static constexpr const char* kFamily = "Noto Sans CJK JP";
    /// Where the phone's build ships the collection among its assets (android/pack-assets.sh).
    static constexpr const char* kPackagedCollection = "fonts/NotoSansCJK-Regular.ttc";

    FontLibrary() = default;
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// The font at `pixelSize` (clamped to 1..512), or nullptr when no font is available.
    TTF_Font* Get(int pixelSize);
    /// Uses this font file (face `faceIndex` of a collection) instead of asking fontconfig; closes open sizes.
    void UseFontFile(std::string path, int faceIndex = 0);
    /// Uses the Noto Sans CJK collection at `path`, shipped with the game (a relative path is an asset of the
    /// APK on a phone), instead of asking fontconfig; the locale picks the face of the collection.
    void UsePackagedCollection(std::string path);
    /// The face of the Noto Sans CJK collection that writes `locale` (faces in the collection's order:
    /// Japanese, Korean, Simplified Chinese, Traditional Chinese, Hong Kong); Japanese for any other locale.
    static int CollectionFace(std::string_view locale);
    /// Whether a font file was found and opens.
    bool available();
    /// The font file in use, empty until found.
    const std::string& path() const { return _path; }
    /// The face of the collection in use (meaningful once found).
    int faceIndex() const { return _faceIndex; }

    /// The locale whose face text is drawn with, as fontconfig names languages ("ja", "zh-cn", "zh-tw", "ko",
    /// "en", "pt-br"; empty: none). A change closes the open sizes, and the face is found again on next use;
    /// the same locale again costs a comparison. A font file given by UseFontFile stays in use whatever the
    /// locale.
    void SetLocale(std::string_view locale);
    const std::string& locale() const { return _locale; }
    /// Counts the changes of face; labels lay their text out again when it moves on.
    std::uint32_t generation() const { return _generation; }

private:
    void Locate();
    void CloseAll();

    std::string _path;
    std::string _locale;
    int _faceIndex = 0;
    std::uint32_t _generation = 0;
    bool _fileGiven = false;
    bool _packaged = false;
    bool _located = false;
    bool _failed = false;
    bool _reportedMissing = false;
    bool _ttfStarted = false;
    std::map<int, TTF_Font*> _sizes;
};

}  // namespace rs
