/*
 * Each LateUpdate asks whether a camera sees the sprite and compares the answer with the one kept
 * from the check before; only a change from seen to unseen deactivates the entity.
 */
#include "game/world/DisableOnInvisible.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SpriteRenderer.h"

namespace corvid {
namespace {
const rs::Reflect<DisableOnInvisible> kDisableOnInvisible = rs::Reflect<DisableOnInvisible>("DisableOnInvisible");
}  // namespace

void DisableOnInvisible::Awake() { _renderer = GetComponent<rs::SpriteRenderer>(); }

bool DisableOnInvisible::IsSeen(const rs::SpriteRenderer& renderer) {
    if (!renderer.isActiveAndEnabled() || !renderer.sprite) return false;
    const rs::WorldRect bounds = renderer.bounds();
    for (const rs::Camera* camera : rs::RenderRegistry<rs::Camera>::Items()) {
        if (camera->IsVisible(bounds)) return true;
    }
    return false;
}

void DisableOnInvisible::LateUpdate() {
    const rs::SpriteRenderer* renderer = _renderer.get();
    // A missing renderer counts as unseen, like a disabled one or one without a sprite, so losing
    // it after being seen also ends the entity.
    const bool seen = renderer && IsSeen(*renderer);
    const bool left = _visible && !seen;
    _visible = seen;
    if (left) entity().SetActive(false);
}

}  // namespace corvid
