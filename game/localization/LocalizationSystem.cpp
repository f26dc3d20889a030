/*
 * Loads the text table through CSVLoader into four static maps and answers lookups from the map of
 * the current language. All four are built together, so a change of language needs no reload. The
 * first lookup runs Init unless InitFromText has already set isInit.
 */
#include "game/localization/LocalizationSystem.h"

namespace corvid::UI {

// These are the table's column names, not the system tags that LanguageSetter matches ("ja", "zh",
// "pt"). The return after the switch serves a value cast from outside the enum.
std::string_view LocalizationSystem::Code(Language l) {
    switch (l) {
        case Language::English: return "en";
        case Language::Japanese: return "jp";
        case Language::Chinese: return "ch";
        case Language::BrazilPortuguese: return "br";
    }
    return "en";
}

void LocalizationSystem::Init() {
    csvLoader = std::make_unique<CSVLoader>();
    csvLoader->LoadCSV();
    UpdateDictionaries();
    isInit = true;
}

void LocalizationSystem::InitFromText(std::string table) {
    csvLoader = std::make_unique<CSVLoader>();
    csvLoader->LoadCSV(std::move(table));
    UpdateDictionaries();
    isInit = true;
}

void LocalizationSystem::UpdateDictionaries() {
    // Called before a load or after Reset there is no loader, and build would dereference null.
    // isInit stays as it was, so a later lookup can still run Init.
    if (!csvLoader) csvLoader = std::make_unique<CSVLoader>();
    auto build = [](Language l) {
        auto values = csvLoader->GetDictionaryValues(Code(l));
        return Dictionary(std::make_move_iterator(values.begin()), std::make_move_iterator(values.end()));
    };
    localizedEN = build(Language::English);
    localizedJP = build(Language::Japanese);
    localizedCH = build(Language::Chinese);
    localizedBR = build(Language::BrazilPortuguese);
}

// The reference points into a map or to the static empty string, so it must not be kept across
// Reset or a rebuild of the maps.
const std::string& LocalizationSystem::GetLocalizedValue(std::string_view key) {
    static const std::string empty;
    if (!isInit) Init();
    const Dictionary* map = &localizedEN;
    switch (language) {
        case Language::English: map = &localizedEN; break;
        case Language::Japanese: map = &localizedJP; break;
        case Language::Chinese: map = &localizedCH; break;
        case Language::BrazilPortuguese: map = &localizedBR; break;
    }
    auto it = map->find(key);
    return it == map->end() ? empty : it->second;
}

const LocalizationSystem::Dictionary& LocalizationSystem::GetDictionaryForEditor() {
    if (!isInit) Init();
    return localizedEN;
}

void LocalizationSystem::Reset() {
    localizedEN.clear();
    localizedJP.clear();
    localizedCH.clear();
    localizedBR.clear();
    csvLoader.reset();
    isInit = false;
}

}  // namespace corvid::UI
