/*
 * Scales the alpha of the collected sprites by the player's option. Collect records each sprite
 * with the alpha it has at that moment, so it has to run before Apply and while the sprites are
 * undimmed. Apply then works from those records alone.
 */
#include "game/effects/EffectsOpacity.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/ElementMark.h"
#include "game/shared/ComfortSettings.h"

namespace corvid {
namespace {
const rs::Reflect<EffectsOpacity> kEffectsOpacity = rs::Reflect<EffectsOpacity>("EffectsOpacity");
}  // namespace

void EffectsOpacity::Collect() {
    std::vector<rs::SpriteRenderer*> found;
    entity().GetComponentsInChildren(found, true);
    _sprites.clear();
    for (rs::SpriteRenderer* sprite : found) {
        // An element's shape stays fully drawn: it is there to be read.
        if (sprite->entity().GetComponent<ElementMark>()) continue;
        _sprites.push_back({sprite, sprite->color.a});
    }
}

void EffectsOpacity::Apply() {
    const float opacity = ComfortSettings::EffectsOpacity();
    // Computed from the recorded alpha, so repeated calls do not compound: 0.8 at option 0.5 gives
    // 0.4, and at 1 gives 0.8 again.
    for (const Dimmed& d : _sprites) d.sprite->color.a = d.authoredAlpha * opacity;
}

}  // namespace corvid
