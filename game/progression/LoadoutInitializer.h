#pragma once
// Applies the loadout when a battle starts (before the first update): the character's animations, maximum hit
// points and passive, then the gun, then the selected runes in order (the sword tree's first). Without a chosen
// character the scene's own values stay; without a chosen gun the gun falls back to its default.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Health;

namespace rs {
class Animator;
}

namespace corvid {

class Gun;
namespace Player {
class PlayerController;
}

class LoadoutInitializer : public rs::Component {
public:
    rs::Ref<Player::PlayerController> player;
    rs::Ref<rs::Animator> playerAnimator;
    rs::Ref<Health> playerHealth;
    rs::Ref<Gun> gun;

protected:
    void Start() override;
};

}  // namespace corvid
