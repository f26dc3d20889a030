/*
 * Restores, changes and announces the current language. Awake applies a valid stored number or
 * falls back to SetCH; the buttons go through SetLanguage to Choose, which sets the language,
 * stores it and posts the event in that order.
 */
#include "game/ui/LanguageSetter.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/platform/Preferences.h"
#include "game/core/NotificationExtensions.h"

namespace corvid::UI {

const rs::Reflect<LanguageSetter> kLanguageSetter = rs::Reflect<LanguageSetter>("LanguageSetter")
                                                        .Method("SetEN", &LanguageSetter::SetEN)
                                                        .Method("SetJP", &LanguageSetter::SetJP)
                                                        .Method("SetCH", &LanguageSetter::SetCH)
                                                        .Method("SetBR", &LanguageSetter::SetBR);

void LanguageSetter::Awake() {
    using Language = LocalizationSystem::Language;
    if (rs::Preferences::HasKey(kPreferenceKey)) {
        int stored = rs::Preferences::GetInt(kPreferenceKey, -1);
        // The stored number is cast straight to the enum, so renumbering the languages would
        // change what saved preferences mean; a stored 7 fails the test and ends in SetCH, which
        // overwrites it.
        if (stored >= 0 && stored <= 3) {
            LocalizationSystem::language = static_cast<Language>(stored);
            PostNotification(this, ChangedEvent);
            return;
        }
        rs::Log::Warning("LanguageSetter: the preference \"Language\" holds no language (0-3); using Chinese");
    }
    SetCH();
}

void LanguageSetter::SetLanguage(LocalizationSystem::Language language) { Choose(language, this); }

void LanguageSetter::Choose(LocalizationSystem::Language language, NotificationArg sender) {
    LocalizationSystem::language = language;
    rs::Preferences::SetInt(kPreferenceKey, static_cast<int>(language));
    // Posted last, so an observer that reads the language already finds the new one.
    PostNotification(sender, ChangedEvent);
}

}  // namespace corvid::UI
