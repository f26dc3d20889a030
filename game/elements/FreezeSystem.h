#pragma once
// Freezing: a frozen enemy stops acting (the enemy controller skips it) and its animation stops, for a while; it
// still coasts to a stop under its drag. Ice from the pool is shown on it meanwhile, a larger piece on a
// champion, which also shakes a freeze off ten times sooner.
//
// One per battle scene, reached through FreezeSystem::SharedInstance (set on creation). A freeze that takes
// hold is announced with "FreezeSystem.InflictFreezeEvent" (argument: the frozen entity); freezing an enemy that
// is frozen already only ever lengthens its freeze and announces nothing. A freeze ends when its time runs out
// or its target leaves play; the ice then goes back to the pool and, when the system has them, breaks into a
// pooled shatter with its sound (not when the battle scene itself is taken down).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"
#include "game/shared/StatMod.h"

namespace corvid {
class ObjectPooler;
namespace Audio {
struct SoundEffectSO;
}
}  // namespace corvid

namespace corvid::PowerupSystem {

/// What the freeze system keeps during a battle; a copy freezes nothing yet.
struct FreezeSystemRunTime {
    /// Modify is applied to every freeze duration; lengthened by powerups.
    Player::StatMod durationMod;
    /// The pool, taken before the first update.
    ObjectPooler* OP = nullptr;
};

class FreezeSystem : public rs::Component, public rs::RuntimeState<FreezeSystemRunTime> {
public:
    /// One frozen target.
    struct FreezeTarget {
        rs::Ref<rs::Entity> target;
        /// Seconds of scaled time left.
        float duration = 0;
        /// The ice shown on it (none when the pool had none to give).
        rs::Ref<rs::Entity> ice;
    };

    FreezeSystem() = default;

    /// The single instance of the scene, or nullptr.
    static inline FreezeSystem* SharedInstance = nullptr;
    /// Posted when a freeze takes hold of a target; sender: the freeze system, argument: the frozen entity.
    static inline const std::string InflictFreezeEvent = "FreezeSystem.InflictFreezeEvent";

    /// Ice shown on a frozen enemy (scene-set); its name is its pool tag.
    rs::Ref<rs::Entity> freezeFXPrefab;
    /// Ice shown on a frozen enemy whose tag contains "Champion" (scene-set); its name is its pool tag.
    rs::Ref<rs::Entity> freezeFXLargePrefab;
    /// Played on every freeze request; may be none.
    Audio::SoundEffectSO* soundFX = nullptr;
    /// The ice breaking when a freeze ends (scene-set, optional): shown where the ice was; its name is its pool
    /// tag. Its template ends itself.
    rs::Ref<rs::Entity> shatterFXPrefab;
    /// Played when a freeze ends (scene-set, optional).
    Audio::SoundEffectSO* shatterSFX = nullptr;

    /// Freezes the target for `duration` seconds (a tenth of it for a champion), through durationMod. A target
    /// frozen already is only lengthened, when the new (champion-divided) duration is above its time left.
    /// The sound plays for every request.
    void Freeze(rs::Entity* target, float duration);
    /// Whether the target is frozen now (a walk of the current targets).
    bool IsFrozen(const rs::Entity* target) const;

    /// The targets frozen now, in order of freezing.
    const std::vector<FreezeTarget>& currentTargets() const { return _currentTargets; }

protected:
    void Awake() override;
    /// Registers both ice templates with the pool (100 copies each, expandable), and the shatter.
    void Start() override;
    /// The routines stop with the system: every frozen target thaws and its ice goes back to the pool.
    void OnDisable() override;
    void OnDestroy() override;

private:
    FreezeTarget* Find(rs::ObjectId target);
    rs::Coroutine FreezeCR(rs::Ref<rs::Entity> target, float duration);
    /// Thaws the target, takes its record away and puts its ice back under the pool; with `shatter`, the ice
    /// breaks where it stood.
    void EndFreeze(rs::ObjectId target, bool shatter);
    /// The shatter effect and its sound at a point.
    void Shatter(rs::Vec3 at);

    rs::RuntimeState<std::vector<FreezeTarget>> _currentTargets;
};

}  // namespace corvid::PowerupSystem
