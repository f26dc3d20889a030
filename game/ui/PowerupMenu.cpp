/*
 * Registers the powerup menu for reflection, with the fields and methods that RegisterFields lists
 * for every toggle menu.
 */
#include "game/ui/PowerupMenu.h"

#include "engine/data/Reflect.h"

namespace corvid::UI {

namespace {
rs::Reflect<PowerupMenu> RegisterPowerupMenu() {
    rs::Reflect<PowerupMenu> reflect("PowerupMenu");
    PowerupMenu::RegisterFields(reflect);
    return reflect;
}
}  // namespace

const rs::Reflect<PowerupMenu> kPowerupMenu = RegisterPowerupMenu();

}  // namespace corvid::UI
