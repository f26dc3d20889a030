#pragma once
// Sizes the battle's pools from the map's horde schedule when the map starts, so that a whole run takes no copy
// from the heap while it is played: each enemy pool holds as many copies as the schedule can have alive at once
// (a session spawns a batch only while fewer than its maximum are active), and each pool of what an enemy spawns
// when it dies (its drops, its explosion) holds one copy for every enemy of the schedule that can die, since the
// drops may all lie on the ground uncollected. Only pools that may expand are grown; none is shrunk.
#include <string>
#include <vector>

#include "game/shared/HordeLimits.h"

struct SpawnSession;

namespace corvid {

class ObjectPooler;

class SchedulePoolSizer {
public:
    struct Need {
        std::string tag;
        int copies = 0;
    };

    /// Enemies a session can spawn in its whole window: a batch on each elapsed cooldown and one more.
    static int MostSpawned(const SpawnSession& session);
    /// What the schedule asks of each pool tag, read from the enemy templates the pool holds; in the order the
    /// tags are first met.
    static std::vector<Need> Needs(const ObjectPooler& pool, const std::vector<SpawnSession>& sessions);
    /// What the schedule allows at once: every enemy pool's need together, and the arrivals a second when the
    /// sessions running together send the most.
    static HordeLimits Limits(const ObjectPooler& pool, const std::vector<SpawnSession>& sessions);
    /// Grows each expanding pool to its need and gives the pool the horde's limits (which grows the pools
    /// registered with a need of their own); returns the copies made.
    static int Apply(ObjectPooler& pool, const std::vector<SpawnSession>& sessions);
};

}  // namespace corvid
