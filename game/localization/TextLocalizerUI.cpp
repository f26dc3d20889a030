/*
 * Binds one label to one key. Start finds the Text, fills it and subscribes to
 * LanguageSetter::ChangedEvent; each event leads through OnLanguageChanged to Refresh, which reads
 * the current language's text. OnDestroy ends the subscription.
 */
#include "game/localization/TextLocalizerUI.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Text.h"
#include "game/core/NotificationExtensions.h"
#include "game/localization/LanguageSetter.h"
#include "game/localization/LocalizationSystem.h"
#include "game/localization/LocalizedStringField.h"

namespace corvid::UI {

const rs::Reflect<TextLocalizerUI> kTextLocalizerUI = rs::Reflect<TextLocalizerUI>("TextLocalizerUI")
                                                          .Field("localizedString", &TextLocalizerUI::localizedString)
                                                          .Method("Refresh", &TextLocalizerUI::Refresh);

void TextLocalizerUI::Start() {
    tmp = GetComponent<rs::Text>();
    if (!tmp) rs::Log::Error("TextLocalizerUI on \"" + entity().name() + "\": the entity has no Text");
    // Reads the language directly, so a change announced before the observer below is added is not
    // missed.
    Refresh();
    AddObserver(this, NotificationHandler::Bind(this, &TextLocalizerUI::OnLanguageChanged),
                LanguageSetter::ChangedEvent);
}

void TextLocalizerUI::OnDestroy() {
    // Names the same observer, method and event as Start; keep the two calls in step.
    RemoveObserver(this, NotificationHandler::Bind(this, &TextLocalizerUI::OnLanguageChanged),
                   LanguageSetter::ChangedEvent);
}

void TextLocalizerUI::Refresh() {
    // Without a Text, Start has logged the error and this does nothing.
    if (tmp) tmp->SetText(LocalizationSystem::GetLocalizedValue(localizedString.key));
}

void TextLocalizerUI::OnLanguageChanged(const NotificationArg&, const NotificationArg&) { Refresh(); }

}  // namespace corvid::UI
