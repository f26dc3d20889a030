#pragma once
// Copies of the templates that the powerups on offer attach to the player, made while the battle loads and kept
// asleep under a holder that is never active. Taking such a powerup in the night moves a kept copy under the
// player, where it wakes exactly as a freshly made copy would (on creation, on enable, then its first update,
// in the same order and in the same frame), so the level-up makes no copy. A powerup taken more often than
// copies were kept for it makes one as before.
//
// The battle's PowerupGenerator keeps one (PreparedAttachments::Current) from its first update until the scene
// ends.
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace rs {
class Entity;
}

namespace corvid::PowerupSystem {

class PreparedAttachments {
public:
    /// The battle's, or nullptr.
    static inline PreparedAttachments* Current = nullptr;

    /// Keeps `copies` more copies of `prefab` under `holder`, which must not be active in the hierarchy (they
    /// must not wake there).
    void Keep(rs::Entity& holder, const rs::Entity& prefab, int copies);
    /// A kept copy of `prefab` moved under `parent` (at the template's own local place, rotation and scale), so
    /// it wakes if `parent` is active; nullptr when none is left.
    rs::Entity* Take(const rs::Entity& prefab, rs::Entity& parent);
    /// Copies of `prefab` still kept.
    int Kept(const rs::Entity& prefab) const;

private:
    std::vector<std::pair<const rs::Entity*, std::vector<rs::Ref<rs::Entity>>>> _kept;
};

}  // namespace corvid::PowerupSystem
