#include "game/effects/ElementMark.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "engine/render/SpriteRenderer.h"
#include "game/shared/ComfortSettings.h"

namespace corvid {
namespace {
const rs::Reflect<ElementMark> kElementMark = rs::Reflect<ElementMark>("ElementMark");
}  // namespace

void ElementMark::Awake() {
    _sprites.clear();
    entity().GetComponentsInChildren(_sprites, true);
    ComfortSettings::changed.AddListener(this, &ElementMark::Apply);
    _listening = true;
}

void ElementMark::OnEnable() { Apply(); }

void ElementMark::OnDestroy() {
    if (_listening) ComfortSettings::changed.RemoveListener(this, &ElementMark::Apply);
    _listening = false;
}

void ElementMark::Apply() {
    const bool shown = ComfortSettings::ElementShapes();
    for (rs::SpriteRenderer* sprite : _sprites) sprite->SetEnabled(shown);
}

}  // namespace corvid
