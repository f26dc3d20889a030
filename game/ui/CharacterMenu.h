#pragma once
// The loadout screen's character choice: a toggle menu over the character assets.
#include "game/player/CharacterData.h"
#include "game/ui/ToggleGroupMenu.h"

namespace corvid::UI {

using CharacterMenu = ToggleGroupMenu<Player::CharacterData>;

}  // namespace corvid::UI
