/*
 * Registers the character version of the toggle menu; the template itself adds the fields, through
 * RegisterFields.
 */
#include "game/ui/CharacterMenu.h"

#include "engine/data/Reflect.h"

namespace corvid::UI {
namespace {
rs::Reflect<CharacterMenu> RegisterCharacterMenu() {
    rs::Reflect<CharacterMenu> reflect("CharacterMenu");
    CharacterMenu::RegisterFields(reflect);
    return reflect;
}
}  // namespace

const rs::Reflect<CharacterMenu> kCharacterMenu = RegisterCharacterMenu();

}  // namespace corvid::UI
