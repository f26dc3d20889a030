/*
 * Makes a gun asset's fields reachable by name and derives the bullet's pool tag from its
 * template.
 */
#include "game/weapons/GunData.h"

#include "engine/data/Reflect.h"
#include "game/audio/SoundEffectSO.h"
#include "game/localization/LocalizedStringField.h"

namespace corvid {
namespace {
// Each string is the name its field goes by in reflected data, so renaming one means changing the
// gun assets that use it. A field added to GunData needs an entry here as well to be reachable by
// name. Base<rs::DataAsset>() ties the type to the asset base it derives from.
const rs::Reflect<GunData> kGunData = rs::Reflect<GunData>("GunData")
                                          .Base<rs::DataAsset>()
                                          .Field("nameStringID", &GunData::nameStringID)
                                          .Field("descriptionStringID", &GunData::descriptionStringID)
                                          .Field("model", &GunData::model)
                                          .Field("gunshotSFX", &GunData::gunshotSFX)
                                          .Field("damage", &GunData::damage)
                                          .Field("shotCooldown", &GunData::shotCooldown)
                                          .Field("maxAmmo", &GunData::maxAmmo)
                                          .Field("reloadDuration", &GunData::reloadDuration)
                                          .Field("numOfProjectiles", &GunData::numOfProjectiles)
                                          .Field("spread", &GunData::spread)
                                          .Field("knockback", &GunData::knockback)
                                          .Field("projectileSpeed", &GunData::projectileSpeed)
                                          .Field("bounce", &GunData::bounce)
                                          .Field("piercing", &GunData::piercing)
                                          .Field("burnChance", &GunData::burnChance)
                                          .Field("bullet", &GunData::bullet)
                                          .Field("isSummonGun", &GunData::isSummonGun);
}  // namespace

// Has to stay the same string that Gun::LoadGun registers with the pool and
// Gun::GetProjectileRecipe writes into the recipe; all of them take the template's name. It is
// returned by value, so the caller's tag does not depend on the template staying loaded.
std::string GunData::bulletOPTag() const {
    const rs::Entity* b = bullet.get();
    return b ? b->name() : std::string();
}

}  // namespace corvid
