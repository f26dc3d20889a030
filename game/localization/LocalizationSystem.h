#pragma once
// Every text the player reads, in four languages. The table (text resource "localization") is read on the first
// lookup into one map per language and kept for the rest of the program. A key the table lacks reads as an
// empty text in every language: the key itself is never shown and there is no fall-back language.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "game/localization/CSVLoader.h"

namespace corvid::UI {

class LocalizationSystem {
public:
    /// The languages, with the values kept under "Language" in the preferences.
    enum class Language : int { English = 0, Japanese = 1, Chinese = 2, BrazilPortuguese = 3 };
    /// Looked up by string_view without making a string.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Dictionary = std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>>;

    /// The current language; English until a LanguageSetter sets it.
    static inline Language language = Language::English;
    static inline Dictionary localizedEN, localizedJP, localizedCH, localizedBR;
    static inline bool isInit = false;
    static inline std::unique_ptr<CSVLoader> csvLoader;

    /// The key whose text in each language is the locale the interface font's face is picked by ("zh-cn":
    /// Chinese text is drawn the Simplified Chinese way, not the Japanese way).
    static constexpr std::string_view kFontLocaleKey = "font_locale";

    /// The column code of a language in the table: "en", "jp", "ch", "br".
    static std::string_view Code(Language language);

    /// Loads the table and builds the four maps.
    static void Init();
    /// Rebuilds the four maps from the loaded table, in the order en, jp, ch, br.
    static void UpdateDictionaries();
    /// The text of `key` in the current language, or an empty text. Initialises on first use.
    static const std::string& GetLocalizedValue(std::string_view key);
    /// The English map (for authoring tools); initialises on first use.
    static const Dictionary& GetDictionaryForEditor();

    /// Uses `table` instead of the resource and builds the maps from it (tests and tools).
    static void InitFromText(std::string table);
    /// Forgets the maps and the loader; the next lookup reads the resource again. The language stays.
    static void Reset();
};

}  // namespace corvid::UI
