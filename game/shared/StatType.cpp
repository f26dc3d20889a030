#include "game/shared/StatType.h"

#include "engine/data/Reflect.h"

namespace {
// Data files name stats by their names ("FireRate") or numbers.
const bool kStatTypeNames = (rs::ReflectEnum<StatType>("StatType", {{"FireRate", StatType::FireRate},
                                                                    {"ReloadRate", StatType::ReloadRate},
                                                                    {"MaxAmmo", StatType::MaxAmmo},
                                                                    {"BulletDamage", StatType::BulletDamage},
                                                                    {"SummonDamage", StatType::SummonDamage},
                                                                    {"SummonAttackSpeed", StatType::SummonAttackSpeed},
                                                                    {"Projectiles", StatType::Projectiles},
                                                                    {"ProjectileSpeed", StatType::ProjectileSpeed},
                                                                    {"ProjectileSize", StatType::ProjectileSize},
                                                                    {"Knockback", StatType::Knockback},
                                                                    {"MoveSpeed", StatType::MoveSpeed},
                                                                    {"WalkSpeed", StatType::WalkSpeed},
                                                                    {"Spread", StatType::Spread},
                                                                    {"Bounce", StatType::Bounce},
                                                                    {"Piercing", StatType::Piercing},
                                                                    {"MaxHP", StatType::MaxHP},
                                                                    {"CharacterSize", StatType::CharacterSize},
                                                                    {"PickupRange", StatType::PickupRange},
                                                                    {"VisionRange", StatType::VisionRange}}),
                             true);
}  // namespace
