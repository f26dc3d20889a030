/*
 * Switches the entity's local scale between scaleTo and the scale recorded in Awake, in one step
 * and without a tween.
 */
#include "game/ui/ScaleOnPointerEnter.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"

namespace corvid::UI {

const rs::Reflect<ScaleOnPointerEnter> kScaleOnPointerEnter =
    rs::Reflect<ScaleOnPointerEnter>("ScaleOnPointerEnter").Field("scaleTo", &ScaleOnPointerEnter::scaleTo);

// Recorded once: a scale given to the entity later is replaced by this one at the next pointer
// exit.
void ScaleOnPointerEnter::Awake() { _originalScale = transform().localScale(); }

void ScaleOnPointerEnter::OnPointerEnter(rs::PointerEventData&) { transform().SetLocalScale(scaleTo); }

void ScaleOnPointerEnter::OnPointerExit(rs::PointerEventData&) { transform().SetLocalScale(_originalScale); }

}  // namespace corvid::UI
