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

    RunStatistics() = default;
    /// A copy has counted nothing.
    RunStatistics(const RunStatistics& other) : rs::Component(other), playerHealth(other.playerHealth) {}

    /// The battle's statistics, set on creation.
    static inline rs::Ref<RunStatistics> SharedInstance;

    /// The player's hit points (scene-set): damage to it is damage taken; damage to anything tagged with
    /// "Enemy" in its tag is damage dealt.
    rs::Ref<Health> playerHealth;

    /// Damage dealt per source and taken per enemy kind, largest first.
    std::vector<Entry> DamageDealt() const { return Sorted(_dealt); }
    std::vector<Entry> DamageTaken() const { return Sorted(_taken); }
    /// The kind of enemy that last hurt the player ("enemy_chaser"), or empty.
    const std::string& lastHurtBy() const { return _lastHurtBy; }
    /// The kinds of enemy the player has hurt or been hurt by, in the order met ("enemy_chaser", ...).
    const std::vector<std::string>& enemiesMet() const { return _met; }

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

    std::vector<Entry> _dealt;
    std::vector<Entry> _taken;
    std::string _lastHurtBy;
    std::vector<std::string> _met;
    /// Template names already met, so that a hit on a known kind costs a comparison and no new text.
    std::vector<std::string> _metNames;
};

}  // namespace corvid
