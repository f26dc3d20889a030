#pragma once
// The language buttons of the title screen. Each button sets the current language, keeps it under "Language"
// in the preferences and announces the change so that labels redraw at once.
//
// On creation the setter restores the language the player chose before (the one kept under "Language"). On a
// first start, when nothing is kept, it takes the system's language when the game has it, and Chinese
// otherwise, and keeps that.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/NotificationArg.h"
#include "game/localization/LocalizationSystem.h"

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
    /// The first of the system's languages (tags such as "ja", "pt_BR", "zh-Hans", most wanted first) that the
    /// game has a column for, or nothing.
    static std::optional<LocalizationSystem::Language> SystemLanguage(const std::vector<std::string>& tags);

protected:
    void Awake() override;

private:
    /// Makes `language` current, keeps it under "Language" and announces it.
    void SetLanguage(LocalizationSystem::Language language);
};

}  // namespace corvid::UI
