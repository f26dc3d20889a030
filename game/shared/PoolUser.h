#pragma once
// A behaviour that takes copies of templates from the scene's pool in play (a summon's projectiles, the shards
// of a shattered ice, the hearts a timed powerup drops). It registers them when it starts; the battle also asks
// the templates of every powerup on offer to register theirs when the scene loads (and to ask ahead for what
// the horde will need of them once taken, ObjectPooler::NeedAhead), so that taking a powerup in the middle of
// the night makes no copies. A tag's first registration decides its template and amount, so registering twice
// changes nothing.
namespace rs {
class Entity;
}

namespace corvid {

class PoolUser {
public:
    /// Registers with the scene's pool (ObjectPooler::SharedInstance) every template this takes from it.
    virtual void RegisterPools() const = 0;

protected:
    ~PoolUser() = default;
};

/// Asks every PoolUser among the components of `root` and its descendants (a template's included) to register.
void RegisterPoolsOf(const rs::Entity& root);

}  // namespace corvid
