/*
 * Init keeps the player with its ammo and gun, PerformSkill decides whether a spray may begin, and
 * SprayCR takes control from the player, fires and gives control back. EndSpray undoes everything
 * the start of SprayCR changed; it serves both the normal end and OnDisable, and _isSpraying keeps
 * it from running twice for one spray.
 */
#include "game/powerups/DumpAmmoPassive.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "engine/render/Animator.h"
#include "game/elements/BehaviourSupport.h"
#include "game/player/PlayerController.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunData.h"
#include "game/weapons/Shooter.h"

namespace corvid::CharacterPassives {
namespace {
const rs::Reflect<DumpAmmoPassive> kDumpAmmoPassive = rs::Reflect<DumpAmmoPassive>("DumpAmmoPassive")
                                                          .Base<SkillPassive>()
                                                          .Field("shotCDMultiplier", &DumpAmmoPassive::shotCDMultiplier)
                                                          .Field("shooter", &DumpAmmoPassive::shooter);

rs::Entity& Topmost(rs::Entity& e) {
    rs::Entity* top = &e;
    while (top->parent()) top = top->parent();
    return *top;
}
}  // namespace

void DumpAmmoPassive::Init() {
    // The controller is looked for on the topmost entity itself. If there is none, PerformSkill
    // finds no player and does nothing.
    player = Topmost(entity()).GetComponent<Player::PlayerController>();
    if (Player::PlayerController* p = player.get()) {
        ammo = p->ammo;
        myGun = p->gun;
    }
    _isSpraying = false;
    // A phone has no key for the skill: the touch screen's button stands in for it.
    BindSkillButton();
}

void DumpAmmoPassive::PerformSkill() {
    Player::PlayerController* p = player.get();
    Ammo* magazine = ammo.get();
    // A second spray during the first is refused, since it would flip the player's switches again
    // while EndSpray releases them once.
    if (!p || !magazine || magazine->outOfAmmo() || _isSpraying) return;
    if (p->playerHealth && p->playerHealth->isDead()) return;
    if (entity().activeInHierarchy()) StartCoroutine(SprayCR());
}

rs::Coroutine DumpAmmoPassive::SprayCR() {
    Player::PlayerController* p = player.get();
    _isSpraying = true;
    p->disableAction.Flip();
    if (Gun* gun = myGun.get()) {
        if (rs::Entity* model = gun->gunObj()) model->SetActive(false);
    }
    p->disableAnimation.Flip();
    if (rs::Animator* animator = p->playerAnimator.get()) {
        // Clears movement triggers that may still be pending, so they cannot pull the animator out
        // of the special animation.
        animator->ResetTrigger("Idle");
        animator->ResetTrigger("Run");
        animator->ResetTrigger("Walk");
        animator->SetTrigger("Special");
    }
    // The count is read again before each shot. If every shot spends one, a magazine of 6 gives
    // five shots here and the sixth below; with a single unit the loop is skipped.
    while (ammo && ammo->amount() > 1) {
        RandomShot();
        Gun* gun = myGun.get();
        // The gun's cooldown is read for each shot, so a change during the spray takes effect at
        // once: 0.4 s × 0.5 waits 0.2 s.
        co_await rs::WaitForSeconds{gun ? gun->shotCooldown() * shotCDMultiplier : 0.1f};
    }
    // Ending the spray first means that whatever reacts to the last shot finds this skill's hold
    // on the player already released.
    EndSpray();
    RandomShot();
}

// Puts the player back as it was: also when the spray is cut short by the battle ending.
void DumpAmmoPassive::EndSpray() {
    // OnDisable also comes here when no spray is running; without this check the switches would be
    // released without a matching Flip.
    if (!_isSpraying) return;
    Player::PlayerController* p = player.get();
    if (!p) return;
    p->disableAnimation.UnFlip();
    if (rs::Animator* animator = p->playerAnimator.get()) {
        animator->ResetTrigger("Special");
        animator->SetTrigger("Idle");
    }
    if (Gun* gun = myGun.get()) {
        if (rs::Entity* model = gun->gunObj()) model->SetActive(true);
    }
    _isSpraying = false;
    p->disableAction.UnFlip();
}

void DumpAmmoPassive::OnDisable() { EndSpray(); }

void DumpAmmoPassive::RandomShot() {
    Gun* gun = myGun.get();
    Shooter* muzzle = shooter.get();
    if (!gun || !muzzle) return;
    const rs::Vec2 direction = PowerupSystem::Behaviour::RandomDirection();
    muzzle->Shoot(gun->GetProjectileRecipe(), direction, gun->numOfProjectiles(), gun->spread(), 0);
    if (const GunData* data = gun->gunData()) PowerupSystem::Behaviour::Play(data->gunshotSFX);
    // Raised on the gun itself, though the passive's own muzzle fired, so the gun's listeners
    // answer as they do to its own shots.
    gun->OnShoot.Invoke();
}

}  // namespace corvid::CharacterPassives
