/*
 * Counts, for one battle, the damage dealt by source, the damage taken by kind of enemy, and the
 * enemies met. Everything arrives through OnAnyHurt, which listens to the shared Health::onAnyHurt
 * event from Awake to OnDestroy and reads the source from DamageSource::current() during the call.
 * Hits on playerHealth go to the taken list; hits on enemies go to the dealt list and on to Meet.
 */
#include "game/battle/RunStatistics.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "game/shared/DamageSource.h"
#include "game/shared/EnemyKind.h"
#include "game/shared/Health.h"
#include "game/shared/ObjectPooler.h"

namespace corvid {
namespace {
const rs::Reflect<RunStatistics> kRunStatistics =
    rs::Reflect<RunStatistics>("RunStatistics").Field("playerHealth", &RunStatistics::playerHealth);
}  // namespace

namespace {
// Sources of damage and kinds of enemy a battle counts before its lists grow.
constexpr std::size_t kCountedRoom = 64;
}  // namespace

void RunStatistics::Awake() {
    SharedInstance = this;
    _counted.dealt.reserve(kCountedRoom);
    _counted.taken.reserve(kCountedRoom);
    _counted.met.reserve(kCountedRoom);
    _counted.metNames.reserve(kCountedRoom);
    _counted.lastHurtBy.reserve(kCountedRoom);
    Health::onAnyHurt.AddListener(this, &RunStatistics::OnAnyHurt);
}

void RunStatistics::OnDestroy() {
    Health::onAnyHurt.RemoveListener(this, &RunStatistics::OnAnyHurt);
    // Cleared only if it still points here, so a newer instance that has replaced this one stays
    // registered.
    if (SharedInstance.get() == this) SharedInstance = nullptr;
}

// Keeps one entry per key, in order of first appearance: hits of 30 and 20 from the same source
// leave a single entry of 50.
void RunStatistics::Add(std::vector<Entry>& entries, std::string_view key, std::int64_t amount) {
    for (Entry& e : entries) {
        if (e.key == key) {
            e.amount += amount;
            return;
        }
    }
    entries.push_back({std::string(key), amount});
}

// Sorts its own copy, largest first, so the running lists keep their order. Equal amounts stay in
// order of appearance: a 5, b 9, c 5 becomes b, a, c.
std::vector<RunStatistics::Entry> RunStatistics::Sorted(std::vector<Entry> entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.amount > b.amount; });
    return entries;
}

void RunStatistics::MeetKind(const std::string& kind) {
    if (kind.empty() || std::find(_counted.met.begin(), _counted.met.end(), kind) != _counted.met.end()) return;
    _counted.met.push_back(kind);
}

// Runs on each counted hit on an enemy, so a known name returns at once. The first unknown name
// lists the pool's templates with their kinds, once per set of counts; an enemy not in that list
// has its kind worked out on the spot.
void RunStatistics::Meet(const rs::Entity& enemy) {
    for (const std::string& known : _counted.metNames) {
        if (known == enemy.name()) return;
    }
    if (!_counted.pooledListed) {
        _counted.pooledListed = true;
        if (const ObjectPooler* pool = ObjectPooler::SharedInstance) {
            for (const auto& [tag, item] : pool->itemDictionary) {
                if (const rs::Entity* t = item.objectToPool.get()) {
                    _counted.pooledNames.push_back({t->name(), EnemyKind::Of(*t)});
                }
            }
        }
    }
    // A pooled enemy is its template's copy: its texts were made when the list was, and move now.
    auto pooled = std::find_if(_counted.pooledNames.begin(), _counted.pooledNames.end(),
                               [&](const Counted::Pooled& p) { return !p.met && p.name == enemy.name(); });
    if (pooled != _counted.pooledNames.end()) {
        // The swap below empties the template's name, so this flag keeps the used entry out of
        // later searches.
        pooled->met = true;
        // Swapping hands the finished text over without copying it, and the reserved list needs no
        // new memory until it outgrows its room.
        _counted.metNames.emplace_back().swap(pooled->name);
        if (pooled->kind != "enemy_other" &&
            std::find(_counted.met.begin(), _counted.met.end(), pooled->kind) == _counted.met.end()) {
            _counted.met.emplace_back().swap(pooled->kind);
        }
        return;
    }
    _counted.metNames.push_back(enemy.name());
    const std::string kind = EnemyKind::Of(enemy);
    if (kind != "enemy_other") MeetKind(kind);
}

void RunStatistics::OnAnyHurt(Health* health, std::int32_t amount) {
    if (!health || amount <= 0) return;
    const std::string_view source = DamageSource::current();
    // Such a hit leaves no trace at all: no damage is added and the enemy is not marked as met.
    if (source == DamageSource::kNotCounted) return;
    if (health == playerHealth.get()) {
        const std::string_view kind = source.empty() ? std::string_view("enemy_other") : source;
        Add(_counted.taken, kind, amount);
        // Copied into a string that is kept, which records the latest attacker and gives MeetKind
        // the std::string it takes.
        _counted.lastHurtBy.assign(kind);
        MeetKind(_counted.lastHurtBy);
        return;
    }
    // Damage to anything that is neither the player nor tagged as an enemy is left out.
    if (!health->entity().TagContains("Enemy")) return;
    Add(_counted.dealt, source.empty() ? std::string_view(kOtherSource) : source, amount);
    Meet(health->entity());
}

}  // namespace corvid
