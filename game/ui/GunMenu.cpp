#include "game/ui/GunMenu.h"

#include "engine/data/Reflect.h"

namespace corvid::UI {
namespace {
rs::Reflect<GunMenu> Register() {
    rs::Reflect<GunMenu> reflect("GunMenu");
    GunMenu::RegisterFields(reflect);
    return reflect;
}
}  // namespace

const rs::Reflect<GunMenu> kGunMenu = Register();

}  // namespace corvid::UI
