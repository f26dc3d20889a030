/*
 * Keeps a label's text at the localized value of a key. Start finds the Text on the entity, writes
 * the value and subscribes to the language change; each such notification then writes it again
 * through Refresh, until OnDestroy ends the subscription.
 */
#include "game/ui/TextLocalizerUI.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Text.h"
#include "game/core/NotificationExtensions.h"
#include "game/ui/LanguageSetter.h"
#include "game/ui/LocalizationSystem.h"
#include "game/ui/LocalizedStringField.h"

namespace corvid::UI {

const rs::Reflect<TextLocalizerUI> kTextLocalizerUI = rs::Reflect<TextLocalizerUI>("TextLocalizerUI")
                                                          .Field("localizedString", &TextLocalizerUI::localizedString)
                                                          .Method("Refresh", &TextLocalizerUI::Refresh);

void TextLocalizerUI::Start() {
    tmp = GetComponent<rs::Text>();
    if (!tmp) rs::Log::Error("TextLocalizerUI on \"" + entity().name() + "\": the entity has no Text");
    Refresh();
    AddObserver(this, NotificationHandler::Bind(this, &TextLocalizerUI::OnLanguageChanged), LanguageSetter::ChangedEvent);
}

void TextLocalizerUI::OnDestroy() {
    // The object, method and event named here must stay the same as those in Start, since together
    // they identify the subscription to remove.
    RemoveObserver(this, NotificationHandler::Bind(this, &TextLocalizerUI::OnLanguageChanged),
                   LanguageSetter::ChangedEvent);
}

// The key is read at each call, so code that changes localizedString can call this to show the new
// text.
void TextLocalizerUI::Refresh() {
    if (tmp) tmp->SetText(LocalizationSystem::GetLocalizedValue(localizedString.key));
}

void TextLocalizerUI::OnLanguageChanged(const NotificationArg&, const NotificationArg&) { Refresh(); }

}  // namespace corvid::UI
