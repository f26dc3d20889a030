#pragma once
// The language buttons of the title screen. Each button sets the current language, keeps it under "Language"
// in the preferences and announces the change so that labels redraw at once.
//
// On creation the setter restores the language the player chose before (the one kept under "Language"); only
// on a first start, when nothing is kept, does the game start in Chinese (and keep that).
#include <string>

#include "engine/core/Component.h"
#include "game/core/NotificationArg.h"
#include "game/ui/LocalizationSystem.h"

namespace corvid::UI {

class LanguageSetter : public rs::Component {
public:
    /// Posted on the event bus after each change of language, with the setter as the sender; labels and
    /// description panels observe it from any sender.
    static inline const std::string ChangedEvent = "LanguageSetter.ChangedEvent";
    /// The preferences key of the chosen language (an integer 0-3).
    static constexpr const char* kPreferenceKey = "Language";

    void SetEN() { SetLanguage(LocalizationSystem::Language::English); }
    void SetJP() { SetLanguage(LocalizationSystem::Language::Japanese); }
    void SetCH() { SetLanguage(LocalizationSystem::Language::Chinese); }
    void SetBR() { SetLanguage(LocalizationSystem::Language::BrazilPortuguese); }

    /// Makes `language` current, keeps it under "Language" and announces it with `sender` as the sender (for
    /// other screens that choose the language, such as the options).
    static void Choose(LocalizationSystem::Language language, NotificationArg sender);

protected:
    void Awake() override;

private:
    /// Makes `language` current, keeps it under "Language" and announces it.
    void SetLanguage(LocalizationSystem::Language language);
};

}  // namespace corvid::UI
