/*
 * Gives the player's light a damaging area once, when the component starts. Start searches the
 * scene for the vision entity, instantiates the template under it and keeps a reference to the
 * harm component on the copy's root, which visionDamage() hands to callers. If a piece is missing,
 * Start returns early and the reference stays empty.
 */
#include "game/powerups/AttachVisionDamage.h"

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/Reflect.h"
#include "game/weapons/PersistentHarm.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<AttachVisionDamage> kAttachVisionDamage =
    rs::Reflect<AttachVisionDamage>("AttachVisionDamage")
        .Field("visionDamagePrefab", &AttachVisionDamage::visionDamagePrefab);

// Depth first, testing an entity before its children. The first match wins, so a second entity
// with the same tag is never reached.
rs::Entity* FindTagged(rs::Entity& e, std::string_view tag) {
    if (e.CompareTag(tag)) return &e;
    for (rs::Entity* child : e.children()) {
        if (rs::Entity* found = FindTagged(*child, tag)) return found;
    }
    return nullptr;
}
}  // namespace

void AttachVisionDamage::Start() {
    rs::Entity* prefab = visionDamagePrefab.get();
    rs::Scene* scene = entity().scene();
    if (!prefab || !scene) return;
    rs::Entity* vision = nullptr;
    for (rs::Entity* root : scene->GetRootEntities()) {
        if ((vision = FindTagged(*root, "PlayerVision"))) break;
    }
    if (!vision) return;
    rs::Entity* area = rs::Instantiate(*prefab, vision);
    if (!area) return;
    // Replaces whatever scale and offset the template had, so the area is centred on the vision
    // entity and takes its size from that entity's scale.
    area->transform().SetLocalScale({1, 1, 1});
    area->transform().SetLocalPosition({0, 0, 0});
    area->SetActive(true);
    _visionDamage = area->GetComponent<PersistentHarm>();
}

PersistentHarm* AttachVisionDamage::visionDamage() const { return _visionDamage.get(); }

}  // namespace corvid::PowerupSystem
