/*
 * Defines the constant table from stat to label key.
 */
#include "game/shared/StatLabels.h"

// A stat without a line here is simply absent, so find() returns end() and at() throws. The map is
// built during static initialization, whose order across source files is not fixed, so another
// file's static initializer must not read it.
const std::map<StatType, std::string> StatLabels::Labels = {
    {StatType::FireRate, "fire_rate_label"},
    {StatType::ReloadRate, "reload_rate_label"},
    {StatType::MaxAmmo, "max_ammo_label"},
    {StatType::BulletDamage, "bullet_damage_label"},
    {StatType::SummonDamage, "summon_damage_label"},
    {StatType::SummonAttackSpeed, "summon_attack_speed_label"},
    {StatType::Projectiles, "projectiles_label"},
    {StatType::ProjectileSpeed, "projectile_speed_label"},
    {StatType::ProjectileSize, "projectile_size_label"},
    {StatType::Knockback, "knockback_label"},
    {StatType::MoveSpeed, "move_speed_label"},
    {StatType::WalkSpeed, "walk_speed_label"},
    {StatType::Spread, "spread_label"},
    {StatType::Bounce, "bounce_label"},
    {StatType::Piercing, "piercing_label"},
    {StatType::MaxHP, "max_hp_label"},
    {StatType::CharacterSize, "character_size_label"},
    {StatType::PickupRange, "pickup_range_label"},
    {StatType::VisionRange, "vision_range_label"},
};
