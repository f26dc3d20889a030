/*
 * Runs timed spawn sessions: LoadSpawners starts one coroutine per session, which lists it in
 * activeSpawners after its start time and takes it out once its duration is over. Update counts
 * down the timer of each listed session and, when it runs out, takes copies from the object pool
 * and places them on a circle around the player.
 */
#include "game/world/HordeSpawner.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "game/shared/MaxHPTarget.h"
#include "game/shared/ObjectPooler.h"

namespace corvid {
namespace {
const rs::Reflect<HordeSpawner> kHordeSpawner = rs::Reflect<HordeSpawner>("HordeSpawner")
                                                    .Field("playerTransform", &HordeSpawner::playerTransform)
                                                    .Field("spawnRadius", &HordeSpawner::spawnRadius);

/// A uniform direction: a random point inside the unit circle, normalized (the centre itself is drawn again).
rs::Vec2 RandomDirection() {
    for (;;) {
        const rs::Vec2 p = rs::Random::InsideUnitCircle();
        // A point almost at the centre gives no dependable direction to normalize, so another is
        // drawn.
        if (p.SqrLength() > 1e-10f) return p.Normalized();
    }
}
}  // namespace

void HordeSpawner::Awake() { activeSpawners.clear(); }

void HordeSpawner::Start() { OP = ObjectPooler::SharedInstance; }

void HordeSpawner::LoadSpawners(std::vector<SpawnSession>& sessions) {
    activeSpawners.reserve(activeSpawners.size() + sessions.size());
    // The coroutines and activeSpawners keep pointers into this vector, so it must neither
    // reallocate nor be destroyed while a session is waiting or running.
    for (SpawnSession& session : sessions) StartCoroutine(SessionCR(&session));
}

rs::Coroutine HordeSpawner::SessionCR(SpawnSession* session) {
    co_await rs::WaitForSeconds{session->startTime};
    activeSpawners.push_back(session);
    co_await rs::WaitForSeconds{session->duration};
    std::erase(activeSpawners, session);
}

void HordeSpawner::Update() {
    const float dt = rs::Time::deltaTime();
    for (SpawnSession* session : activeSpawners) {
        session->timer -= dt;
        if (session->timer >= 0) continue;
        // The limit is checked once per wave, not per copy: with a maximum of 10, 9 active and
        // numPerSpawn 5, the wave can bring the count to 14.
        if (CanServe(*session) && CountActiveObjects(session->objectPoolTag) < session->maximum) {
            for (int i = 0; i < session->numPerSpawn; ++i) Spawn(session->objectPoolTag, session->HP);
        }
        // Adding the cooldown keeps the overshoot: a timer at -0.02 with a cooldown of 2 becomes
        // 1.98. A wave held back by the limit uses up its turn too.
        session->timer += session->spawnCooldown;
    }
}

bool HordeSpawner::CanServe(const SpawnSession& session) {
    ObjectPooler* pool = OP ? OP : ObjectPooler::SharedInstance;
    if (pool && pool->itemDictionary.contains(session.objectPoolTag)) return true;
    // Update asks again at every wave, so the session's address is remembered and its error logged
    // once.
    if (std::find(_reportedSessions.begin(), _reportedSessions.end(), &session) == _reportedSessions.end()) {
        _reportedSessions.push_back(&session);
        rs::Log::Error("HordeSpawner on \"" + entity().Path() + "\": the spawn session of \"" + session.objectPoolTag +
                       "\" names a tag that " + (pool ? "is not in the pool's list" : "no pool can serve (no pool)") +
                       "; it places nothing.");
    }
    return false;
}

int HordeSpawner::CountActiveObjects(std::string_view objectPoolTag) const {
    const ObjectPooler* pool = OP ? OP : ObjectPooler::SharedInstance;
    if (!pool) return 0;
    int count = 0;
    for (const rs::Ref<rs::Entity>& copy : pool->GetAllPooledObjects(objectPoolTag)) {
        const rs::Entity* e = copy.get();
        if (e && e->activeInHierarchy()) ++count;
    }
    return count;
}

void HordeSpawner::Spawn(std::string_view objectPoolTag, int HP) {
    ObjectPooler* pool = OP ? OP : ObjectPooler::SharedInstance;
    if (!pool) return;
    rs::Entity* copy = pool->GetPooledObject(objectPoolTag);
    if (!copy) return;
    rs::Vec3 centre{};
    if (const rs::Entity* player = playerTransform.get()) centre = player->transform().position();
    const rs::Vec2 at = centre.xy() + RandomDirection() * spawnRadius;
    copy->transform().SetPosition({at, centre.z});
    for (const auto& c : copy->components()) {
        if (auto* health = dynamic_cast<MaxHPTarget*>(c.get())) {
            health->SetMaxHP(HP);
            break;
        }
    }
    // Activated last, so that whatever runs on enabling finds the position and maximum HP already
    // set.
    copy->SetActive(true);
}

}  // namespace corvid
