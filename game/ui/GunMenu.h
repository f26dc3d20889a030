#pragma once
// The loadout screen's gun choice: a toggle menu over the gun assets.
#include "game/weapons/GunData.h"
#include "game/ui/ToggleGroupMenu.h"

namespace corvid::UI {

using GunMenu = ToggleGroupMenu<GunData>;

}  // namespace corvid::UI
