/*
 * Holds pointers back for a while after a screen opens. Open stamps _openedAt and applies the
 * guarded look, Update applies the ready look once the time has passed, and AdmitsPointer judges
 * each pointer against the same stamp. A negative _openedAt means Open has not been called, and
 * then every pointer is admitted.
 */
#include "game/ui/TapGuard.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/ui/CanvasGroup.h"

namespace corvid::UI {
namespace {
const rs::Reflect<TapGuard> kTapGuard = rs::Reflect<TapGuard>("TapGuard")
                                            .Field("guardSeconds", &TapGuard::guardSeconds)
                                            .Field("readyMarker", &TapGuard::readyMarker)
                                            .Field("dimmed", &TapGuard::dimmed)
                                            .Field("dimmedAlpha", &TapGuard::dimmedAlpha)
                                            .Method("Open", &TapGuard::Open);
}  // namespace

void TapGuard::Open() {
    // Unscaled time runs on while game time is stopped, so the guard still ends on a screen that
    // pauses the battle.
    _openedAt = rs::Time::unscaledTime();
    ShowReady(false);
}

void TapGuard::OpenOn(rs::Entity* screen) {
    if (TapGuard* guard = screen ? screen->GetComponent<TapGuard>() : nullptr) guard->Open();
}

bool TapGuard::isReady() const { return _openedAt < 0 || rs::Time::unscaledTime() >= _openedAt + guardSeconds; }

bool TapGuard::AdmitsPointer(int, const rs::PointerEventData* data) const {
    if (_openedAt < 0) return true;
    // Opened at 10.0 with guardSeconds 0.5, the screen is ready at 10.5: a press begun at 10.3 and
    // still held is refused even at 11.0, while one begun at 10.6 passes.
    const double readyAt = _openedAt + guardSeconds;
    if (rs::Time::unscaledTime() < readyAt) return false;
    return !(data && data->pressed && data->pressTime < readyAt);
}

void TapGuard::Update() {
    // _readyShown starts true, so a guard that was not opened leaves the marker and the groups as
    // the scene set them.
    if (!_readyShown && isReady()) ShowReady(true);
}

void TapGuard::ShowReady(bool ready) {
    _readyShown = ready;
    if (rs::Entity* marker = readyMarker.get()) marker->SetActive(ready);
    for (const rs::Ref<rs::CanvasGroup>& group : dimmed) {
        if (rs::CanvasGroup* g = group.get()) g->alpha = ready ? 1.0f : dimmedAlpha;
    }
}

}  // namespace corvid::UI
