#pragma once
// Keeps a label in the current language: it shows the text of its key when the scene starts and again each time
// the player picks another language.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/NotificationArg.h"
#include "game/localization/LocalizedString.h"

namespace rs {
class Text;
}

namespace corvid::UI {

class TextLocalizerUI : public rs::Component {
public:
    /// The label on this entity, found before the first update.
    rs::Ref<rs::Text> tmp;
    /// The key of the text (scene-set).
    LocalizedString localizedString;

    /// Shows the key's text in the current language.
    void Refresh();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnLanguageChanged(const NotificationArg& sender, const NotificationArg& e);
};

}  // namespace corvid::UI
