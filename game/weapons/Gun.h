#pragma once
// The player's gun. LoadGun puts a gun's model under it; while the trigger is held the gun fires on a cooldown
// from the player's FireRate stat: each shot makes every muzzle (Shooter) of the model fire a fan of projectiles
// at the aiming cursor and raises OnShoot once per muzzle (the player template binds it to Ammo.UseAmmo with
// the argument 1). Nothing happens while the game is paused.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"
#include "game/shared/StatsHolder.h"
#include "game/weapons/ProjectileRecipe.h"

namespace rs {
class Animator;
}

namespace corvid::Player {
class IPlayerHub;
}

namespace corvid {

class IAimCursor;
class Shooter;
struct GunData;

/// What a gun keeps while it runs; a copy has no model loaded and its trigger released.
struct GunRunTime {
    /// The aiming cursor, taken from IAimCursor::Instance before the first update (or when first needed).
    IAimCursor* SC = nullptr;

protected:
    bool _isShooting = false;
    float _shotTimer = 0;
    GunData* _gunData = nullptr;
    rs::Ref<rs::Entity> _gunObj;
    std::vector<rs::Animator*> _gunAnimators;
    std::vector<Shooter*> _shooters;
    Player::StatsHolder* _stats = nullptr;
    Player::IPlayerHub* _hub = nullptr;
    Player::StatsHolder _ownStats;
    bool _warnedNoAim = false;
};

class Gun : public rs::Component, public rs::RuntimeState<GunRunTime> {
public:
    Gun() = default;

    /// Pool copies made up front of each gun's bullet, at least.
    static constexpr int kBulletPoolSize = 200;
    /// How far a night's build can raise the bullets a gun keeps in flight: four times the fire rate and twelve
    /// times the bullets of a shot. The gun's pool holds as many as that build fires in a bullet's lifetime.
    static constexpr float kBuildBulletFactor = 4 * 12;
    /// The copies the pool keeps of `data`'s bullet: what a strong build keeps in flight, at least kBulletPoolSize.
    static int BulletCopies(const GunData& data);
    /// Random deviation of each fan's base direction, degrees.
    static constexpr float kInaccuracy = 10;

    /// The player entity (with the player controller); its stats become the gun's before the first update.
    rs::Ref<rs::Entity> player;
    /// Loaded when no gun was selected.
    GunData* defaultGun = nullptr;
    /// Raised once per muzzle per shot.
    rs::Event<> OnShoot;

    /// Loads `gunToLoad` (or defaultGun when none): replaces the model, collects its animators and muzzles,
    /// and registers the bullet with the pool.
    void LoadGun(GunData* gunToLoad);
    /// Holds / releases the trigger (the shooting state calls them on entry and exit). Once the player is dead
    /// the trigger is released for good and no shot leaves the gun.
    void StartShooting() { _isShooting = true; }
    void StopShooting() { _isShooting = false; }
    /// A fresh recipe from the gun data and the stats as they are now.
    ProjectileRecipe GetProjectileRecipe();
    /// Sets the trigger on every animator of the model ("Reload", "Still").
    void SetAnimationTrigger(std::string trigger);

    GunData* gunData() const { return _gunData; }
    rs::Entity* gunObj() const { return _gunObj.get(); }
    const std::vector<rs::Animator*>& gunAnimators() const { return _gunAnimators; }
    const std::vector<Shooter*>& shooters() const { return _shooters; }
    /// The player's stats (neutral stats of the gun's own when there is no player controller).
    Player::StatsHolder& stats();
    bool isShooting() const { return _isShooting; }

    // Derived from the loaded data and the stats at the moment they are read.
    /// Seconds between shots: FireRate's ModifyInverse of the base.
    float shotCooldown();
    /// Reload seconds: ReloadRate's ModifyInverse of the base.
    float reloadDuration();
    float damage();
    /// At least nothing: a value of 0 or below still fires one projectile per muzzle.
    int numOfProjectiles();
    float spread();
    /// Never below 1.
    int maxAmmo();
    /// The cooldown has passed.
    bool shotReady() const { return _shotTimer <= 0; }

protected:
    void Start() override;

private:
    void Update() override;
    const GunData& Data() const;
    IAimCursor* Cursor();
    rs::Vec2 AimDirection();

    /// The holder's hit points are gone: a dead player's gun fires nothing, whatever holds its trigger.
    bool HolderDead();
};

}  // namespace corvid
