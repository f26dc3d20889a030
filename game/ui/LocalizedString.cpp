/*
 * Looks the key up anew on each call and keeps no copy of the text.
 */
#include "game/ui/LocalizedString.h"

#include "game/ui/LocalizationSystem.h"

namespace corvid::UI {

const std::string& LocalizedString::value() const { return LocalizationSystem::GetLocalizedValue(key); }

}  // namespace corvid::UI
