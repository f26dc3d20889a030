/*
 * Keeps a layout group registered with the interface service while it is enabled, and gives
 * derived groups their shared geometry: the room left inside the padding and the placing of one
 * child.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/data/Reflect.h"
#include "engine/ui/UiSystem.h"

namespace rs {

const Reflect<LayoutGroup> kLayoutGroup = Reflect<LayoutGroup>("LayoutGroup")
                                              .Field("paddingLeft", &LayoutGroup::paddingLeft)
                                              .Field("paddingRight", &LayoutGroup::paddingRight)
                                              .Field("paddingTop", &LayoutGroup::paddingTop)
                                              .Field("paddingBottom", &LayoutGroup::paddingBottom)
                                              .Field("childAlignment", &LayoutGroup::childAlignment);

void LayoutGroup::OnEnable() {
    _ui = UiSystem::Current();
    if (_ui) _ui->Register(*this);
}

// Unregisters from the service remembered by OnEnable, whichever one is current by now.
void LayoutGroup::OnDisable() {
    if (_ui) _ui->Unregister(*this);
    _ui = nullptr;
}

LayoutGroup::Area LayoutGroup::PaddedArea() const {
    const UiRect r = RectTransform::Resolve(entity()).rect;
    return {r.width - static_cast<float>(paddingLeft + paddingRight),
            r.height - static_cast<float>(paddingTop + paddingBottom)};
}

// The anchor (0, 1) is the parent's top-left corner with y upward, hence the negated y. With a
// centred pivot, left 10, top 20 and size 100 x 40, the anchored position is (60, -40).
void LayoutGroup::Place(RectTransform& child, float left, float top, float width, float height) {
    child.anchorMin = child.anchorMax = {0, 1};
    child.sizeDelta = {width, height};
    child.anchoredPosition = {left + child.pivot.x * width, -(top + (1 - child.pivot.y) * height)};
}

}  // namespace rs
