/*
 * Turns a button press, a stored preference or the system's language list into the game's current
 * language. Buttons and a first start go through SetLanguage to Choose, while a restored
 * preference is not written again. Both paths set the static LocalizationSystem::language before
 * posting ChangedEvent, because observers read it back from there while they handle the event.
 */
#include "game/localization/LanguageSetter.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "game/core/NotificationExtensions.h"

namespace corvid::UI {

const rs::Reflect<LanguageSetter> kLanguageSetter = rs::Reflect<LanguageSetter>("LanguageSetter")
                                                        .Method("SetEN", &LanguageSetter::SetEN)
                                                        .Method("SetJP", &LanguageSetter::SetJP)
                                                        .Method("SetCH", &LanguageSetter::SetCH)
                                                        .Method("SetBR", &LanguageSetter::SetBR);

// Only the part before the first separator counts, so "pt_BR" and "pt-PT" both become "pt" and
// give BrazilPortuguese. A tag without a separator is compared whole, and unknown tags are passed
// over: {"fr-FR", "ja"} gives Japanese.
std::optional<LocalizationSystem::Language> LanguageSetter::SystemLanguage(const std::vector<std::string>& tags) {
    using Language = LocalizationSystem::Language;
    for (const std::string& tag : tags) {
        std::string language = tag.substr(0, tag.find_first_of("_-."));
        for (char& c : language) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (language == "en") return Language::English;
        if (language == "ja") return Language::Japanese;
        if (language == "zh") return Language::Chinese;
        if (language == "pt") return Language::BrazilPortuguese;
    }
    return std::nullopt;
}

void LanguageSetter::Awake() {
    using Language = LocalizationSystem::Language;
    if (rs::Preferences::HasKey(kPreferenceKey)) {
        int stored = rs::Preferences::GetInt(kPreferenceKey, -1);
        // Keeps the cast inside the enum. A stored 7, or the -1 default, falls through to the
        // warning and is then overwritten by the choice below.
        if (stored >= 0 && stored <= 3) {
            LocalizationSystem::language = static_cast<Language>(stored);
            PostNotification(this, ChangedEvent);
            return;
        }
        rs::Log::Warning("LanguageSetter: the preference \"Language\" holds no language (0-3); choosing anew");
    }
    SetLanguage(SystemLanguage(rs::Platform::PreferredLanguages()).value_or(Language::Chinese));
}

void LanguageSetter::SetLanguage(LocalizationSystem::Language language) { Choose(language, this); }

void LanguageSetter::Choose(LocalizationSystem::Language language, NotificationArg sender) {
    LocalizationSystem::language = language;
    rs::Preferences::SetInt(kPreferenceKey, static_cast<int>(language));
    PostNotification(sender, ChangedEvent);
}

}  // namespace corvid::UI
