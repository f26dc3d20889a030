#include "game/ui/PowerupMenu.h"

#include "engine/data/Reflect.h"

namespace corvid::UI {

namespace {
rs::Reflect<PowerupMenu> Register() {
    rs::Reflect<PowerupMenu> reflect("PowerupMenu");
    PowerupMenu::RegisterFields(reflect);
    return reflect;
}
}  // namespace

const rs::Reflect<PowerupMenu> kPowerupMenu = Register();

}  // namespace corvid::UI
