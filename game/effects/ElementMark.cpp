/*
 * Collect gathers the sprite renderers under the entity, and Apply enables or disables them to
 * match the player's option, touching the renderers only and leaving the entities' active state
 * alone.
 */
#include "game/effects/ElementMark.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "engine/render/SpriteRenderer.h"
#include "game/shared/ComfortSettings.h"

namespace corvid {
namespace {
const rs::Reflect<ElementMark> kElementMark = rs::Reflect<ElementMark>("ElementMark");
}  // namespace

void ElementMark::Collect() {
    _sprites.clear();
    entity().GetComponentsInChildren(_sprites, true);
}

void ElementMark::Apply() {
    const bool shown = ComfortSettings::ElementShapes();
    for (rs::SpriteRenderer* sprite : _sprites) sprite->SetEnabled(shown);
}

}  // namespace corvid
