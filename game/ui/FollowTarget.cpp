/*
 * Places an interface element over a scene entity each frame and hides its content while that
 * entity is inactive. With no target, it leaves everything as it is.
 */
#include "game/ui/FollowTarget.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "game/input/ScreenPlacement.h"

namespace corvid::UI {

const rs::Reflect<FollowTarget> kFollowTarget = rs::Reflect<FollowTarget>("FollowTarget")
                                                    .Field("target", &FollowTarget::target)
                                                    .Field("offset", &FollowTarget::offset)
                                                    .Field("content", &FollowTarget::content);

void FollowTarget::LateUpdate() {
    const rs::Entity* followed = target.get();
    if (!followed) return;
    const bool shown = followed->activeInHierarchy();
    // The content is switched rather than this entity, whose LateUpdate must keep running to show
    // it again.
    if (rs::Entity* c = content.get(); c && c->activeSelf() != shown) c->SetActive(shown);
    if (!shown) return;
    ScreenPlacement::MoveTo(entity(), ScreenPlacement::ScreenPosition(*followed));
    // Added after MoveTo has placed the element, so the offset counts in anchored units.
    if (rs::RectTransform* rt = GetComponent<rs::RectTransform>()) rt->anchoredPosition = rt->anchoredPosition + offset;
}

}  // namespace corvid::UI
