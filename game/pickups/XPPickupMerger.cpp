/*
 * Keeps the number of lying experience pickups down by replacing the old ones with a single pickup
 * worth their sum. CheckCR calls MergeNow at intervals; MergeNow gathers candidates from the pool,
 * decides, and only then changes anything. It relies on Pickup for the flying state and the return
 * to the pool, and on XPPickup for the age.
 */
#include "game/pickups/XPPickupMerger.h"

#include <algorithm>
#include <limits>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "game/pickups/XPPickup.h"
#include "game/shared/ObjectPooler.h"

namespace corvid::Pickups {
namespace {
const rs::Reflect<XPPickupMerger> kXPPickupMerger =
    rs::Reflect<XPPickupMerger>("XPPickupMerger")
        .Field("player", &XPPickupMerger::player)
        .Field("pickupTags", &XPPickupMerger::pickupTags)
        .Field("mergedTag", &XPPickupMerger::mergedTag)
        .Field("maxLying", &XPPickupMerger::maxLying, 0, 100000)
        .Field("restSeconds", &XPPickupMerger::restSeconds, 0.0f, 3600.0f)
        .Field("checkSeconds", &XPPickupMerger::checkSeconds, 0.1f, 3600.0f);
}  // namespace

void XPPickupMerger::Start() {
    _old.reserve(1024);
    StartCoroutine(CheckCR());
}

rs::Coroutine XPPickupMerger::CheckCR() {
    while (true) {
        co_await rs::WaitForSeconds{checkSeconds};
        MergeNow();
    }
}

// Returns how many pickups were merged, 0 when nothing was done.
int XPPickupMerger::MergeNow() {
    ObjectPooler* pool = ObjectPooler::SharedInstance;
    if (!pool) return 0;
    const double now = rs::Time::time();
    int lying = 0;
    // Clearing keeps the reserved capacity. The raw pointers from the last call are dropped here
    // and must not be read between calls.
    _old.clear();
    for (const std::string& tag : pickupTags) {
        for (const rs::Ref<rs::Entity>& copy : pool->GetAllPooledObjects(tag)) {
            rs::Entity* e = copy.get();
            if (!e || !e->activeInHierarchy()) continue;
            auto* pickup = e->GetComponent<XPPickup>();
            // A flying pickup hangs under the player's attraction area; only those lying under the pool count.
            if (!pickup || pickup->isFlying() || e->parent() != &pool->entity()) continue;
            ++lying;
            if (now - pickup->restingSince() >= restSeconds) _old.push_back(pickup);
        }
    }
    // The limit counts all lying pickups, but only old ones merge. With maxLying 300, 301 lying
    // and 40 old, those 40 become one and 262 remain.
    if (lying <= maxLying || _old.size() < 2) return 0;

    rs::Entity* merged = pool->GetPooledObject(mergedTag);
    auto* target = merged ? merged->GetComponent<XPPickup>() : nullptr;
    // Checked before any pickup is put away, so a wrong tag loses no experience.
    if (!target) {
        rs::Log::Error("XPPickupMerger on \"" + entity().Path() + "\": the pool's \"" + mergedTag +
                       "\" is not an experience pickup; nothing is merged.");
        return 0;
    }
    const rs::Vec3 from = player ? player->transform().position() : rs::Vec3{};
    long long sum = 0;
    rs::Vec3 at = _old.front()->transform().position();
    // Squared distances give the same order as real ones, so no root is needed. On a tie the first
    // pickup wins.
    float nearest = std::numeric_limits<float>::max();
    for (XPPickup* pickup : _old) {
        sum += pickup->amount;
        const rs::Vec3 p = pickup->transform().position();
        const float d = (p - from).xy().SqrLength();
        if (d < nearest) {
            nearest = d;
            at = p;
        }
        pickup->entity().SetActive(false);  // back to the pool; its experience lives on in the merged one
    }
    // Overwrites whatever amount the pooled copy had. Amounts 1, 1 and 5 give 7; the wide sum is
    // capped at the 32-bit maximum so that it cannot wrap.
    target->amount = static_cast<std::int32_t>(std::min<long long>(sum, std::numeric_limits<std::int32_t>::max()));
    merged->transform().SetPosition(at);
    // Activation runs XPPickup's OnEnable, so the merged pickup starts with age 0.
    merged->SetActive(true);
    return static_cast<int>(_old.size());
}

}  // namespace corvid::Pickups
