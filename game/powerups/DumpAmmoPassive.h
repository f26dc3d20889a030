#pragma once
// The skill that empties the magazine in a spray of random shots: the player stops acting and shows its
// special animation, the gun model is hidden, and the passive's own muzzle fires fans of the gun's bullets in
// random directions, each shot spending ammunition like an ordinary one, faster than the gun (shotCDMultiplier)
// until one unit is left; then the player is itself again and the last unit goes in one more random shot.
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "game/powerups/SkillPassive.h"

namespace corvid {
class Ammo;
class Gun;
class Shooter;
namespace Player {
class PlayerController;
}
}  // namespace corvid

namespace corvid::CharacterPassives {

class DumpAmmoPassive : public SkillPassive {
public:
    /// Factor on the gun's shot cooldown during the spray.
    float shotCDMultiplier = 0.5f;
    /// The muzzle inside the passive's template.
    rs::Ref<Shooter> shooter;
    rs::Ref<Player::PlayerController> player;
    rs::Ref<Ammo> ammo;
    rs::Ref<Gun> myGun;
    bool _isSpraying = false;

    bool isSpraying() const { return _isSpraying; }

protected:
    void Init() override;
    void PerformSkill() override;
    void OnDisable() override;

private:
    rs::Coroutine SprayCR();
    void RandomShot();
    void EndSpray();
};

}  // namespace corvid::CharacterPassives
