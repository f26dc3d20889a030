#pragma once
// The kind of enemy an entity belongs to, as a text key ("enemy_chaser"), for the run statistics and the codex.
// Enemies, bosses and what they throw are template copies named after their template ("enemies/chaser",
// "enemies/shooter_projectile", "bosses/warden"); a part of one (a laser beam) belongs to its nearest such
// ancestor. A shot or a blast counts as the enemy that made it ("enemies/bomber_explosion" is the bomber's).
#include <string>
#include <string_view>

namespace rs {
class Entity;
}

namespace corvid {

class EnemyKind {
public:
    /// Text key of the kind, or "enemy_other" when the entity belongs to no enemy template.
    static std::string Of(const rs::Entity& entity);
    /// The key for a template name ("enemies/shooter_projectile" → "enemy_shooter"), or empty when the name is
    /// not an enemy's or a boss's.
    static std::string FromTemplateName(std::string_view name);
};

}  // namespace corvid
