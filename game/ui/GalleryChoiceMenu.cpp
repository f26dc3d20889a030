/*
 * Registers the toggle menu over GalleryChoice; a helper function builds the reflection, since the
 * template's RegisterFields fills an object that already exists.
 */
#include "game/ui/GalleryChoiceMenu.h"

#include "engine/data/Reflect.h"

namespace corvid::UI {

namespace {
rs::Reflect<GalleryChoiceMenu> RegisterGalleryChoiceMenu() {
    rs::Reflect<GalleryChoiceMenu> reflect("GalleryChoiceMenu");
    GalleryChoiceMenu::RegisterFields(reflect);
    return reflect;
}
}  // namespace

const rs::Reflect<GalleryChoiceMenu> kGalleryChoiceMenu = RegisterGalleryChoiceMenu();

}  // namespace corvid::UI
