#pragma once
// What the player's build did in this battle: the damage dealt to enemies by each source (a gun's bullets,
// explosions, thunder, burning, frost...) and the damage taken from each kind of enemy, counted in hit points
// actually lost. It listens to every Health of the game; the code that deals damage names its source through
// DamageSource. The end screen shows the figures as bars.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"

class Health;

namespace corvid {

class RunStatistics : public rs::Component {
public:
    /// One source (or enemy kind) and its total.
    struct Entry {
        std::string key;
        std::int64_t amount = 0;
    };
    /// The key of damage whose source is not named.
    static constexpr const char* kOtherSource = "stats_source_other";

    /// The battle's statistics, set on creation.
    static inline rs::Ref<RunStatistics> SharedInstance;

    /// The player's hit points (scene-set): damage to it is damage taken; damage to anything tagged with
    /// "Enemy" in its tag is damage dealt.
    rs::Ref<Health> playerHealth;

    /// Damage dealt per source and taken per enemy kind, largest first.
    std::vector<Entry> DamageDealt() const { return Sorted(_counted.dealt); }
    std::vector<Entry> DamageTaken() const { return Sorted(_counted.taken); }
    /// The kind of enemy that last hurt the player ("enemy_chaser"), or empty.
    const std::string& lastHurtBy() const { return _counted.lastHurtBy; }
    /// The kinds of enemy the player has hurt or been hurt by, in the order met ("enemy_chaser", ...).
    const std::vector<std::string>& enemiesMet() const { return _counted.met; }

    /// Counts `amount` hit points lost by `health` against the current DamageSource.
    void OnAnyHurt(Health* health, std::int32_t amount);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static std::vector<Entry> Sorted(std::vector<Entry> entries);
    static void Add(std::vector<Entry>& entries, std::string_view key, std::int64_t amount);
    void Meet(const rs::Entity& enemy);
    void MeetKind(const std::string& kind);

    /// What the battle has counted so far; a copy has counted nothing.
    struct Counted {
        std::vector<Entry> dealt;
        std::vector<Entry> taken;
        std::string lastHurtBy;
        std::vector<std::string> met;
        /// Template names already met, so that a hit on a known kind costs a comparison and no new text.
        std::vector<std::string> metNames;
        /// The pool's templates, listed on the first hit once the map has started, each with whether it has been
        /// met: the first hit on a kind that arrives in the night then writes no new text.
        struct Pooled {
            std::string name;
            std::string kind;  ///< EnemyKind::Of the template
            bool met = false;
        };
        std::vector<Pooled> pooledNames;
        bool pooledListed = false;
    };
    rs::RuntimeState<Counted> _counted;
};

}  // namespace corvid
