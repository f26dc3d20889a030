#pragma once
// Keeps the battle's experience from piling up where the player does not go. Every few seconds of battle time
// it counts the experience pickups lying in the world; when more than `maxLying` lie there, those that have
// lain at least `restSeconds` become one merged pickup worth their sum, placed where the one nearest to the
// player lay. No experience is lost, and the pool's copies stop growing through a long battle. Pickups flying
// to the player, and anything while the game is paused, are left alone.
//
// One per battle scene; its pickup tags and the tag of the merged pickup name items of the scene's pool list.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"

namespace rs {
class Entity;
}

namespace corvid::Pickups {

class XPPickup;

class XPPickupMerger : public rs::Component {
public:
    /// The player, whose nearest long-lying pickup marks where the merged one lies (scene-set).
    rs::Ref<rs::Entity> player;
    /// Pool tags of the experience pickups that may merge (scene-set).
    std::vector<std::string> pickupTags;
    /// Pool tag of the merged pickup; its amount is set at each merge (scene-set).
    std::string mergedTag;
    /// Merging starts when more pickups than this lie in the world.
    int maxLying = 60;
    /// Seconds of battle time a pickup lies before it may merge.
    float restSeconds = 10;
    /// Seconds of battle time between two counts.
    float checkSeconds = 2;

    /// Counts the lying pickups and merges the long-lying ones when there are too many; returns how many
    /// pickups were merged (0 or at least 2).
    int MergeNow();

protected:
    void Start() override;

private:
    rs::Coroutine CheckCR();

    rs::RuntimeState<std::vector<XPPickup*>> _old;  // reused by every count
};

}  // namespace corvid::Pickups
