#include "game/effects/DamagePopupSpawner.h"

#include <cstdlib>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Text.h"
#include "game/effects/DamagePopup.h"
#include "game/shared/ComfortSettings.h"
#include "game/shared/ObjectPooler.h"

namespace corvid {
namespace {
const rs::Reflect<DamagePopupSpawner> kDamagePopupSpawner =
    rs::Reflect<DamagePopupSpawner>("DamagePopupSpawner")
        .Field("popupOpTag", &DamagePopupSpawner::popupOpTag)
        .Method("OnDamageTaken", &DamagePopupSpawner::OnDamageTaken);
}  // namespace

void DamagePopupSpawner::OnDamageTaken(int amount) {
    // The player's damage-numbers option.
    if (!ComfortSettings::DamageNumbers()) return;
    ObjectPooler* pool = ObjectPooler::SharedInstance;
    if (!pool) {
        rs::Log::Error("DamagePopupSpawner on \"" + entity().Path() + "\": there is no object pool in the scene.");
        return;
    }
    rs::Entity* popup = pool->GetPooledObject(popupOpTag);
    if (!popup) return;
    popup->transform().SetPosition(transform().position());
    popup->SetActive(true);
    auto* numbers = popup->GetComponent<DamagePopup>();
    if (rs::Text* label = numbers ? numbers->tmp.get() : nullptr) {
        label->SetText(std::to_string(std::llabs(static_cast<long long>(amount))));
    }
}

}  // namespace corvid
