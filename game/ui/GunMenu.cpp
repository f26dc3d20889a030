/*
 * Registers the toggle menu over GunData, using a helper because RegisterFields fills an existing
 * reflection object.
 */
#include "game/ui/GunMenu.h"

#include "engine/data/Reflect.h"

namespace corvid::UI {
namespace {
rs::Reflect<GunMenu> RegisterGunMenu() {
    rs::Reflect<GunMenu> reflect("GunMenu");
    GunMenu::RegisterFields(reflect);
    return reflect;
}
}  // namespace

const rs::Reflect<GunMenu> kGunMenu = RegisterGunMenu();

}  // namespace corvid::UI
