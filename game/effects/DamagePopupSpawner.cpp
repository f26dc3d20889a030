/*
 * Turns each hit into a pooled damage number, or adds it to the number this spawner showed last.
 * OnDamageTaken chooses between the two through LastShowing. The pool can hand the same popup out
 * again, so `_last` keeps its activation count and is checked before that number is changed.
 */
#include "game/effects/DamagePopupSpawner.h"

#include <cstdlib>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "game/effects/DamagePopup.h"
#include "game/shared/ComfortSettings.h"
#include "game/shared/ObjectPooler.h"

namespace corvid {
namespace {
const rs::Reflect<DamagePopupSpawner> kDamagePopupSpawner =
    rs::Reflect<DamagePopupSpawner>("DamagePopupSpawner")
        .Field("popupOpTag", &DamagePopupSpawner::popupOpTag)
        .Field("mergeSeconds", &DamagePopupSpawner::mergeSeconds)
        .Method("OnDamageTaken", &DamagePopupSpawner::OnDamageTaken);
}  // namespace

void DamagePopupSpawner::OnDisable() { _last.popup = nullptr; }

DamagePopup* DamagePopupSpawner::LastShowing() const {
    rs::Entity* popup = _last.popup.get();
    if (!popup || !popup->activeInHierarchy()) return nullptr;
    auto* numbers = popup->GetComponent<DamagePopup>();
    // A popup taken again for another enemy is active and rising too, so the count decides: 4
    // stored against 5 now gives nullptr.
    if (!numbers || numbers->showing() != _last.showing || !numbers->isRising()) return nullptr;
    return numbers;
}

void DamagePopupSpawner::OnDamageTaken(int amount) {
    // The player's damage-numbers option.
    if (!ComfortSettings::DamageNumbers()) return;
    ObjectPooler* pool = ObjectPooler::SharedInstance;
    if (!pool) {
        rs::Log::Error("DamagePopupSpawner on \"" + entity().Path() + "\": there is no object pool in the scene.");
        return;
    }
    // Widened first, because the absolute value of -2147483648 does not fit a 32-bit int.
    const long long points = std::llabs(static_cast<long long>(amount));
    DamagePopup* rising = mergeSeconds > 0 ? LastShowing() : nullptr;
    // Merging does not extend the window: with `mergeSeconds` 0.5 and a popup taken at 10.0, a hit
    // at 10.3 adds and one at 10.6 asks for a new popup.
    if (rising && rs::Time::time() - _last.takenAt < mergeSeconds) {
        rising->ShowAmount(rising->amount() + points);
        return;
    }
    rs::Entity* popup = pool->GetPooledObject(popupOpTag);
    if (!popup) {
        // Every number the battle may show is up: the hit still counts on this enemy's own, if it shows one.
        if (rising) rising->ShowAmount(rising->amount() + points);
        return;
    }
    popup->transform().SetPosition(transform().position());
    popup->SetActive(true);
    auto* numbers = popup->GetComponent<DamagePopup>();
    if (!numbers) return;
    numbers->ShowAmount(points);
    _last.popup = popup;
    // Read after SetActive, since activation changes the count.
    _last.showing = numbers->showing();
    _last.takenAt = rs::Time::time();
}

}  // namespace corvid
