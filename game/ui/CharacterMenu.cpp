#include "game/ui/CharacterMenu.h"

#include "engine/data/Reflect.h"

namespace corvid::UI {
namespace {
rs::Reflect<CharacterMenu> Register() {
    rs::Reflect<CharacterMenu> reflect("CharacterMenu");
    CharacterMenu::RegisterFields(reflect);
    return reflect;
}
}  // namespace

const rs::Reflect<CharacterMenu> kCharacterMenu = Register();

}  // namespace corvid::UI
