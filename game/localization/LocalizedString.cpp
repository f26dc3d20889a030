/*
 * Looks the key up anew at each call, so a changed language shows at once.
 */
#include "game/localization/LocalizedString.h"

#include "game/localization/LocalizationSystem.h"

namespace corvid::UI {

const std::string& LocalizedString::value() const { return LocalizationSystem::GetLocalizedValue(key); }

}  // namespace corvid::UI
