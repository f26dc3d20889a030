#include "game/world/TimeToLive.h"

#include "engine/core/Entity.h"

namespace corvid {

void TimeToLive::Refresh() {
    StopCoroutine(_countdown);
    if (!entity().activeInHierarchy()) return;
    _countdown = StartCoroutine(LifetimeCR());
}

rs::Coroutine TimeToLive::LifetimeCR() {
    co_await rs::WaitForSeconds{lifetime};
    _countdown = {};
    entity().SetActive(false);
}

}  // namespace corvid
