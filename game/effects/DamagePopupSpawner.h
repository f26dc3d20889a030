#pragma once
// Shows damage numbers over its entity: templates bind a hurt event to OnDamageTaken, and each call takes a
// popup from the object pool and shows the amount on it.
#include <string>

#include "engine/core/Component.h"

namespace corvid {

class DamagePopupSpawner : public rs::Component {
public:
    /// Pool tag of the popup template (it carries a DamagePopup).
    std::string popupOpTag;

    /// Takes a popup from the pool, places it at this entity, activates it and writes the absolute value of
    /// `amount` on it in decimal. Nothing happens when the pool has no free popup, or while the player has
    /// switched damage numbers off.
    void OnDamageTaken(int amount);
};

}  // namespace corvid
