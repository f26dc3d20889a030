#include "game/world/DespawnRange.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"

namespace corvid {
namespace {
const rs::Reflect<DespawnRange> kDespawnRange = rs::Reflect<DespawnRange>("DespawnRange");
}  // namespace

bool DespawnRange::Despawns(const rs::Entity& entity) {
    return entity.TagContains("Enemy") && !entity.TagContains("Champion") && !entity.TagContains("Passive");
}

void DespawnRange::OnCollisionExit2D(const rs::Collision2D& collision) {
    if (collision.otherEntity) Leave(*collision.otherEntity);
}

void DespawnRange::OnTriggerExit2D(rs::Collider2D& other) { Leave(other.entity()); }

void DespawnRange::Leave(rs::Entity& other) {
    if (other.activeInHierarchy() && Despawns(other)) other.SetActive(false);
}

}  // namespace corvid
