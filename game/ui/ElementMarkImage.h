#pragma once
// The shape of an element powerup's element (flame, crystal, bolt) on its icon, for colour-blind players: the
// Image on this entity shows the powerup's elementMark while the element-shapes option is on. The powerup is
// the one bound to the nearest powerup binding on this entity or an ancestor (a menu choice, a tree icon, a
// HUD icon), so the mark follows whatever the icon shows.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/DataUIBinding.h"

namespace corvid::PowerupSystem {
class Powerup;
}

namespace corvid::UI {

class ElementMarkImage : public rs::Component {
protected:
    void Update() override;

private:
    /// The powerup of the binding found for this icon; the binding is looked for again only when it is gone or
    /// the component is another entity's (a copy), since an icon's own hierarchy does not change once made.
    const PowerupSystem::Powerup* BoundPowerup();

    rs::Ref<DataUIBinding<PowerupSystem::Powerup>> _binding;
    const rs::Entity* _bindingOwner = nullptr;
    const PowerupSystem::Powerup* _shown = nullptr;
    bool _shownOn = false;
    bool _drawn = false;
};

}  // namespace corvid::UI
