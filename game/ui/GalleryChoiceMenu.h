#pragma once
// The gallery's toggle menu: the loadout's kind of menu over GalleryChoice items.
#include "game/ui/GalleryChoice.h"
#include "game/ui/ToggleGroupMenu.h"

namespace corvid::UI {

using GalleryChoiceMenu = ToggleGroupMenu<GalleryChoice>;

}  // namespace corvid::UI
