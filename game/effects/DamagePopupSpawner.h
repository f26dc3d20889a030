#pragma once
// Shows damage numbers over its entity: templates bind a hurt event to OnDamageTaken, and each call takes a
// popup from the object pool and shows the amount on it. Hits that follow each other quickly on one enemy may
// add up on the number still rising from the first (`mergeSeconds`), so that a burning, orbited or sprayed
// enemy shows one growing number instead of a cloud of small ones. How many numbers the battle shows at once is
// the size of the popup's pool: a pool that may not expand shows no more.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"

namespace corvid {

class DamagePopup;

class DamagePopupSpawner : public rs::Component {
public:
    /// Pool tag of the popup template (it carries a DamagePopup).
    std::string popupOpTag;
    /// Seconds of scaled time after a popup was taken during which later hits add to its number while it still
    /// shows (0: every hit takes a popup of its own).
    float mergeSeconds = 0;

    /// Takes a popup from the pool, places it at this entity, activates it and writes the absolute value of
    /// `amount` on it in decimal; within `mergeSeconds` of the last one taken, while that one still shows,
    /// adds the absolute value to its number instead. When the pool has no free popup the hit adds to the
    /// last one if it still shows, else nothing is shown; nothing either while the player has switched damage
    /// numbers off.
    void OnDamageTaken(int amount);

protected:
    /// A pooled enemy's next life starts a number of its own.
    void OnDisable() override;

private:
    /// The popup this spawner took last, while it still rises from that hit; nullptr once it went back.
    DamagePopup* LastShowing() const;

    struct State {
        rs::Ref<rs::Entity> popup;
        /// The popup's activation count when it was taken: another count means it went back to the pool.
        std::uint32_t showing = 0;
        double takenAt = 0;
    };
    rs::RuntimeState<State> _last;
};

}  // namespace corvid
