#pragma once
// The loadout screen's gun choice: a toggle menu over the gun assets.
#include "game/ui/ToggleGroupMenu.h"
#include "game/weapons/GunData.h"

namespace corvid::UI {

using GunMenu = ToggleGroupMenu<GunData>;

}  // namespace corvid::UI
