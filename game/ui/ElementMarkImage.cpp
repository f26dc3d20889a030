/*
 * Compares the bound powerup and the option with what was last drawn, each frame, and touches the
 * Image only when one of them differs. The binding is found once by walking up the parents and
 * then kept.
 */
#include "game/ui/ElementMarkImage.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Image.h"
#include "game/powerups/Powerup.h"
#include "game/shared/ComfortSettings.h"

namespace corvid::UI {
namespace {
const rs::Reflect<ElementMarkImage> kElementMarkImage = rs::Reflect<ElementMarkImage>("ElementMarkImage");

// Starts at the entity itself and stops at the first match, so the nearest binding wins; nullptr
// when the root is passed without one.
DataUIBinding<PowerupSystem::Powerup>* FindBinding(const rs::Entity& from) {
    for (const rs::Entity* e = &from; e; e = e->parent()) {
        if (auto* binding = e->GetComponent<DataUIBinding<PowerupSystem::Powerup>>()) return binding;
    }
    return nullptr;
}
}  // namespace

const PowerupSystem::Powerup* ElementMarkImage::BoundPowerup() {
    if (_bindingOwner != &entity() || !_binding) {
        _binding = FindBinding(entity());
        _bindingOwner = &entity();
    }
    const DataUIBinding<PowerupSystem::Powerup>* binding = _binding.get();
    return binding ? binding->data() : nullptr;
}

void ElementMarkImage::Update() {
    const PowerupSystem::Powerup* powerup = BoundPowerup();
    const bool on = ComfortSettings::ElementShapes();
    // _drawn forces the first pass: no powerup with the option off equals the starting values, and
    // the Image would otherwise keep its scene state.
    if (_drawn && powerup == _shown && on == _shownOn) return;
    _drawn = true;
    _shown = powerup;
    _shownOn = on;
    rs::Image* image = entity().GetComponent<rs::Image>();
    if (!image) return;
    const rs::UiSprite* mark = powerup ? powerup->elementMark : nullptr;
    image->SetSprite(mark);
    // A powerup without a mark turns the Image off, rather than leaving one enabled with no
    // sprite.
    image->SetEnabled(on && mark);
}

}  // namespace corvid::UI
