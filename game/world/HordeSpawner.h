#pragma once
// Runs a map's horde schedule: each spawn session enters the list of running sessions at its start time and
// leaves it when its duration is over; every frame each running session counts down and, when its countdown
// runs out, places a batch of enemies from the pool on a circle around the player (unless enough of its kind
// are about already).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"
#include "game/world/SpawnSession.h"

namespace corvid {

class ObjectPooler;

/// What the spawner keeps during a battle; a copy runs no spawn session yet.
struct HordeSpawnerRunTime {
    /// The sessions running now, in the order they started. The records belong to the map asset.
    std::vector<SpawnSession*> activeSpawners;
    /// The pool, taken before the first update.
    ObjectPooler* OP = nullptr;

protected:
    std::vector<const SpawnSession*> _reportedSessions;
};

class HordeSpawner : public rs::Component, public rs::RuntimeState<HordeSpawnerRunTime> {
public:
    HordeSpawner() = default;

    /// The player, at the centre of the spawn circle (scene-set).
    rs::Ref<rs::Entity> playerTransform;
    /// Radius of the spawn circle, world units (scene-set).
    float spawnRadius = 10;

    /// Starts one timed routine per session (in scaled time); the records must outlive the scene (they live in
    /// the map asset).
    void LoadSpawners(std::vector<SpawnSession>& sessions);
    /// Places one enemy of the tag on the spawn circle with `HP` maximum hit points. Nothing happens when the
    /// pool cannot give a copy.
    void Spawn(std::string_view objectPoolTag, int HP);
    /// How many pooled copies of the tag are active now.
    int CountActiveObjects(std::string_view objectPoolTag) const;

protected:
    void Awake() override;
    void Start() override;

private:
    void Update() override;
    rs::Coroutine SessionCR(SpawnSession* session);
    /// Whether the pool can serve the session's tag; a tag it lacks is logged once per session.
    bool CanServe(const SpawnSession& session);
};

}  // namespace corvid
