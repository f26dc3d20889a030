/*
 * Fires projectiles by combining a loaded gun's base data with the holder's stats. LoadGun swaps
 * the model and fills the lists of muzzles and animators that Update and SetAnimationTrigger walk.
 * Update runs the cooldown and, once it is over with the trigger held, hands each muzzle a recipe,
 * a direction and a fan. The derived numbers are worked out at each call through stats() and
 * Data(), which both have a fallback, so they can be read with no gun loaded or no player
 * controller.
 */
#include "game/weapons/Gun.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "game/audio/SoundEffectSO.h"
#include "game/core/PauseController.h"
#include "game/shared/Health.h"
#include "game/shared/IPlayerHub.h"
#include "game/shared/ObjectPooler.h"
#include "game/weapons/GunData.h"
#include "game/weapons/IAimCursor.h"
#include "game/weapons/Shooter.h"
#include "game/world/TimeToLive.h"

namespace corvid {
namespace {
const rs::Reflect<Gun> kGun = rs::Reflect<Gun>("Gun")
                                  .Field("player", &Gun::player)
                                  .Field("defaultGun", &Gun::defaultGun)
                                  .Field("OnShoot", &Gun::OnShoot)
                                  .Method("StartShooting", &Gun::StartShooting)
                                  .Method("StopShooting", &Gun::StopShooting)
                                  .Method("SetAnimationTrigger", &Gun::SetAnimationTrigger);

/// What a gun reads before any gun is loaded: one projectile, one round, nothing more.
const GunData kNoGun{};

// The cast cuts toward zero before the lower bound applies: 2.9 gives 2, and 0.6 with a floor of 1
// becomes 0 and then 1.
int TruncatedAtLeast(float value, int floor) { return std::max(floor, static_cast<int>(value)); }
}  // namespace

// Both calls cache what they find, so the lookups are normally done before the first shot; a
// cursor that is still missing is looked for again on later calls.
void Gun::Start() {
    stats();
    Cursor();
}

Player::StatsHolder& Gun::stats() {
    // The first outcome is kept, the fallback included, so `player` has to be set before anything
    // asks for stats: a controller that turns up later is not picked up.
    if (_stats) return *_stats;
    Player::IPlayerHub* hub = nullptr;
    if (rs::Entity* p = player.get()) hub = p->GetComponent<Player::IPlayerHub>();
    if (hub) {
        _hub = hub;
        _stats = &hub->PlayerStats();
        return *_stats;
    }
    rs::Log::Error("Gun on \"" + entity().Path() + "\": player has no player controller; the gun uses plain stats.");
    _stats = &_ownStats;
    return *_stats;
}

IAimCursor* Gun::Cursor() {
    if (!SC) SC = IAimCursor::Instance;
    return SC;
}

const GunData& Gun::Data() const { return _gunData ? *_gunData : kNoGun; }

void Gun::LoadGun(GunData* gunToLoad) {
    _gunData = gunToLoad ? gunToLoad : defaultGun;
    // The old model goes with its muzzles and animators.
    if (rs::Entity* old = _gunObj.get()) rs::Runtime::Current().Destroy(old);
    // The animator and muzzle lists hold plain pointers into the old model, so they are emptied
    // along with it, before the early return below can leave them dangling.
    _gunObj.Reset();
    _gunAnimators.clear();
    _shooters.clear();
    if (!_gunData) {
        rs::Log::Error("Gun on \"" + entity().Path() + "\": no gun to load and no defaultGun; the gun fires nothing.");
        return;
    }
    const std::string& asset = _gunData->assetPath();
    if (const rs::Entity* model = _gunData->model.get()) {
        rs::Entity* obj = rs::Runtime::Current().Instantiate(*model, &entity());
        obj->transform().SetLocalPosition({0, 0, 0});
        _gunObj = obj;
        obj->GetComponentsInChildren(_gunAnimators, true);
        obj->GetComponentsInChildren(_shooters, true);
        if (_gunAnimators.empty()) rs::Log::Error(obj->name() + "is missing an animator.");
        if (_shooters.empty()) rs::Log::Error(obj->name() + "is missing an shooter.");
    } else {
        rs::Log::Error("Gun: gun data \"" + asset + "\" has no model template (field model); the gun fires nothing.");
    }
    if (rs::Entity* bullet = _gunData->bullet.get()) {
        if (ObjectPooler* pool = ObjectPooler::SharedInstance) {
            // The tag is the template's name, the same string GetProjectileRecipe puts in
            // objectPoolTag; the two must agree for a shot to find its bullets.
            pool->AddObject(bullet->name(), bullet, kBulletPoolSize, true);
            pool->Reserve(bullet->name(), BulletCopies(*_gunData));
        } else {
            rs::Log::Error("Gun: there is no object pool for the bullets of \"" + asset + "\".");
        }
    } else {
        rs::Log::Error("Gun: gun data \"" + asset + "\" has no bullet template (field bullet).");
    }
}

int Gun::BulletCopies(const GunData& data) {
    const rs::Entity* bullet = data.bullet.get();
    const TimeToLive* life = bullet ? bullet->GetComponentInChildren<TimeToLive>(true) : nullptr;
    if (!life) return kBulletPoolSize;
    // The lower bound of 1/60 second keeps a zero cooldown from dividing by zero and counts at
    // most 60 base shots per second.
    const double shotsInALife = life->lifetime / std::max(data.shotCooldown, 1.0f / 60.0f);
    // With a lifetime of 2 s, a cooldown of 0.5 s and one projectile this is 4 * 1 * 48 = 192,
    // raised to 200 below; with three projectiles it is 576. The upper clamp of 100000 also keeps
    // the cast to int in range.
    const double copies = std::ceil(shotsInALife * std::max(data.numOfProjectiles, 1) * kBuildBulletFactor);
    return static_cast<int>(std::clamp(copies, static_cast<double>(kBulletPoolSize), 1e5));
}

ProjectileRecipe Gun::GetProjectileRecipe() {
    const GunData& d = Data();
    Player::StatsHolder& s = stats();
    ProjectileRecipe r;
    if (const rs::Entity* b = d.bullet.get()) r.objectPoolTag = b->name();
    r.damage = s[StatType::BulletDamage].Modify(d.damage);
    // Summon damage builds on the result of the line above, so both stats act on a summon gun, one
    // after the other.
    if (d.isSummonGun) r.damage = s[StatType::SummonDamage].Modify(r.damage);
    r.projectileSpeed = s[StatType::ProjectileSpeed].Modify(d.projectileSpeed);
    // Gun data has no size of its own, so the stat works on a base of 1.
    r.size = s[StatType::ProjectileSize].Modify(1);
    r.knockback = s[StatType::Knockback].Modify(d.knockback);
    // Bounces and pierces are cut, not rounded: a modified value of 1.8 gives 1, and a negative
    // one gives 0.
    r.bounce = TruncatedAtLeast(s[StatType::Bounce].Modify(static_cast<float>(d.bounce)), 0);
    r.piercing = TruncatedAtLeast(s[StatType::Piercing].Modify(static_cast<float>(d.piercing)), 0);
    return r;
}

void Gun::SetAnimationTrigger(std::string trigger) {
    for (rs::Animator* a : _gunAnimators) a->SetTrigger(trigger);
}

// SummonAttackSpeed is not part of this value; Update applies it on top for summon guns.
float Gun::shotCooldown() { return stats()[StatType::FireRate].ModifyInverse(Data().shotCooldown); }
float Gun::reloadDuration() { return stats()[StatType::ReloadRate].ModifyInverse(Data().reloadDuration); }
float Gun::damage() { return stats()[StatType::BulletDamage].Modify(Data().damage); }
int Gun::numOfProjectiles() {
    return static_cast<int>(stats()[StatType::Projectiles].Modify(static_cast<float>(Data().numOfProjectiles)));
}
float Gun::spread() { return stats()[StatType::Spread].Modify(Data().spread); }
int Gun::maxAmmo() {
    return TruncatedAtLeast(stats()[StatType::MaxAmmo].Modify(static_cast<float>(Data().maxAmmo)), 1);
}

// The result is not normalized: its length is the distance to the cursor. A gun at (2, 1) with the
// cursor at world (5, 5) gets (3, 4).
rs::Vec2 Gun::AimDirection() {
    const rs::Vec2 from = transform().position().xy();
    IAimCursor* cursor = Cursor();
    const rs::Camera* camera = rs::Camera::main();
    if (cursor && camera) return camera->ScreenToWorld(cursor->AimScreenPosition()) - from;
    // Reported once per gun, since this would otherwise repeat with every shot.
    if (!_warnedNoAim) {
        _warnedNoAim = true;
        rs::Log::Error(std::string("Gun on \"") + entity().Path() + "\": no " +
                       (cursor ? "main camera" : "shooting cursor") + " to aim with; the gun fires where it points.");
    }
    return transform().right();
}

bool Gun::HolderDead() {
    // Called for its side effect: stats() is what fills _hub. A holder without a hub or a Health
    // counts as alive.
    stats();
    const Health* health = _hub ? _hub->PlayerHealth() : nullptr;
    return health && health->isDead();
}

void Gun::Update() {
    if (Core::PauseController::isPaused) return;
    // Checked ahead of the timer, so that death releases the trigger even in the middle of a
    // cooldown.
    if (_isShooting && HolderDead()) _isShooting = false;
    // The frame that brings the timer to zero or below also returns, and the shot comes a frame
    // later at the earliest. With 0.01 left and a 0.016 s frame the timer ends at -0.006; a 0.1 s
    // cooldown then sets it to 0.094. It does not sink further while the trigger is up, so idling
    // saves up no extra shots.
    if (_shotTimer > 0) {
        _shotTimer -= rs::Time::deltaTime();
        return;
    }
    if (!_isShooting) return;
    float cooldown = shotCooldown();
    if (Data().isSummonGun) cooldown = stats()[StatType::SummonAttackSpeed].ModifyInverse(cooldown);
    // What the timer overshot below zero carries over; the firing frame itself does not count down.
    _shotTimer += cooldown;
    // Measured once from the gun itself, so all its muzzles get the same direction.
    const rs::Vec2 direction = AimDirection();
    // OnShoot listeners run inside this loop. An index checked against the current size stays in
    // bounds if one of them loads another gun, which an iterator would not survive.
    for (std::size_t i = 0; i < _shooters.size(); ++i) {
        // Built anew for each muzzle, so a stat changed by an OnShoot listener already counts for
        // the next one.
        const ProjectileRecipe recipe = GetProjectileRecipe();
        _shooters[i]->Shoot(recipe, direction, numOfProjectiles(), spread(), kInaccuracy);
        OnShoot.Invoke();
    }
    if (Audio::SoundEffectSO* sfx = Data().gunshotSFX) sfx->Play();
}

}  // namespace corvid
