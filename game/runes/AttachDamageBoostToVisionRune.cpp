/*
 * Hangs one copy of a damage-boost template on the player's vision when the rune is initialised.
 * The vision is found by its tag, the copy becomes its child, is centred on it, and receives a
 * boost worked out from the rune's level. Without a player or a template nothing happens, and a
 * missing vision is logged.
 */
#include "game/runes/AttachDamageBoostToVisionRune.h"

#include <string_view>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/Reflect.h"
#include "game/player/PlayerController.h"
#include "game/powerups/DamageBoostInRange.h"

namespace corvid::RuneSystem {
namespace {
const rs::Reflect<AttachDamageBoostToVisionRune> kAttachDamageBoostToVisionRune =
    rs::Reflect<AttachDamageBoostToVisionRune>("AttachDamageBoostToVisionRune")
        .Base<Rune>()
        .Field("damageBoostPrefab", &AttachDamageBoostToVisionRune::damageBoostPrefab)
        .Field("damageBoostPerLevel", &AttachDamageBoostToVisionRune::damageBoostPerLevel);

constexpr std::string_view kVisionTag = "PlayerVision";

// Depth-first search that tests the entity itself before its children and returns the first match
// in child order, or null when the whole subtree has none.
rs::Entity* FindTagged(rs::Entity& e) {
    if (e.CompareTag(kVisionTag)) return &e;
    for (rs::Entity* child : e.children()) {
        if (rs::Entity* found = FindTagged(*child)) return found;
    }
    return nullptr;
}

/// The player's vision: looked for under the player first, then in the whole scene.
rs::Entity* FindVision(rs::Entity& player) {
    // Searching under the player first lets the player's own vision win over another entity that
    // carries the same tag elsewhere in the scene.
    if (rs::Entity* found = FindTagged(player)) return found;
    if (rs::Scene* scene = player.scene()) {
        for (rs::Entity* root : scene->GetRootEntities()) {
            if (rs::Entity* found = FindTagged(*root)) return found;
        }
    }
    return nullptr;
}
}  // namespace

void AttachDamageBoostToVisionRune::Init() {
    Player::PlayerController* p = player.get();
    rs::Entity* source = damageBoostPrefab.get();
    if (!p || !source) return;
    rs::Entity* vision = FindVision(p->entity());
    if (!vision) {
        rs::Log::Warning("AttachDamageBoostToVisionRune: no entity tagged \"PlayerVision\"; the boost is not attached");
        return;
    }
    rs::Entity* boost = rs::Instantiate(*source, vision);
    if (!boost) return;
    // A local scale of 1 and a local position of 0 replace the template's own placement, so the
    // vision's transform alone decides where the area sits and how far it is scaled.
    boost->transform().SetLocalScale({1, 1, 1});
    boost->transform().SetLocalPosition({});
    boost->SetActive(true);
    // With 0.05 per level, level 3 gives 0.15. A copy without the component on its root stays
    // attached but gets no value.
    if (auto* area = boost->GetComponent<DamageBoostInRange>())
        area->damageBoost = damageBoostPerLevel * static_cast<float>(level);
}

}  // namespace corvid::RuneSystem
