#include "game/ui/GalleryChoiceMenu.h"

#include "engine/data/Reflect.h"

namespace corvid::UI {

namespace {
rs::Reflect<GalleryChoiceMenu> Register() {
    rs::Reflect<GalleryChoiceMenu> reflect("GalleryChoiceMenu");
    GalleryChoiceMenu::RegisterFields(reflect);
    return reflect;
}
}  // namespace

const rs::Reflect<GalleryChoiceMenu> kGalleryChoiceMenu = Register();

}  // namespace corvid::UI
