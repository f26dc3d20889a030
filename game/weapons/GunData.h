#pragma once
// One gun as data: its model (with the muzzles and animators), its sound, its bullet template and the base
// numbers that the player's stats modify. Authored in assets/data/guns/*.json; nothing changes it at run time.
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/data/DataAsset.h"
#include "game/localization/LocalizedString.h"

namespace corvid::Audio {
struct SoundEffectSO;
}

namespace corvid {

struct GunData : rs::DataAsset {
    /// Key of the gun's display name.
    UI::LocalizedString nameStringID;
    /// Key of the gun's description.
    UI::LocalizedString descriptionStringID;
    /// The gun's model, instantiated under the gun when loaded; holds the animators and the Shooter muzzles.
    rs::Ref<rs::Entity> model;
    /// Played once per shot; may be none.
    Audio::SoundEffectSO* gunshotSFX = nullptr;
    /// Base damage of one projectile.
    float damage = 1;
    /// Base seconds between shots.
    float shotCooldown = 0.5f;
    /// Base magazine size.
    int maxAmmo = 1;
    /// Base reload seconds.
    float reloadDuration = 1;
    /// Base projectiles per muzzle per shot.
    int numOfProjectiles = 1;
    /// Base width of the fan, degrees.
    float spread = 0;
    /// Base speed given to what a bullet hits.
    float knockback = 0;
    /// Base bullet speed, world units per second.
    float projectileSpeed = 10;
    /// Base bounces and pierces of a bullet.
    int bounce = 0;
    int piercing = 0;
    /// Carried by the asset; nothing reads it.
    float burnChance = 0;
    /// The bullet template; its name is the bullet's pool tag.
    rs::Ref<rs::Entity> bullet;
    /// The summon stats also apply to this gun.
    bool isSummonGun = false;

    /// The localized display name and description.
    const std::string& nameString() const { return nameStringID.value(); }
    const std::string& description() const { return descriptionStringID.value(); }
    /// The bullet's pool tag: the bullet template's name (empty when there is no template).
    std::string bulletOPTag() const;
};

}  // namespace corvid
