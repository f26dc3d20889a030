/*
 * Runs one countdown coroutine at a time, with Refresh stopping the old one before starting
 * another.
 */
#include "game/world/TimeToLive.h"

#include "engine/data/Reflect.h"

#include "engine/core/Entity.h"

namespace corvid {
namespace {
const rs::Reflect<TimeToLive> kTimeToLive = rs::Reflect<TimeToLive>("TimeToLive")
                                                .Field("lifetime", &TimeToLive::lifetime)
                                                .Method("Refresh", &TimeToLive::Refresh);
}  // namespace

void TimeToLive::Refresh() {
    StopCoroutine(_countdown);
    if (!entity().activeInHierarchy()) return;
    _countdown = StartCoroutine(LifetimeCR());
}

rs::Coroutine TimeToLive::LifetimeCR() {
    co_await rs::WaitForSeconds{lifetime};
    // Cleared first because deactivating calls OnDisable, which would otherwise stop this very
    // routine while it is still running.
    _countdown = {};
    entity().SetActive(false);
}

}  // namespace corvid
