/*
 * Places the children in two passes: the first counts them and sums their heights, the second sets
 * each one below the last.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/data/Reflect.h"

namespace rs {

const Reflect<VerticalLayoutGroup> kVerticalLayoutGroup =
    Reflect<VerticalLayoutGroup>("VerticalLayoutGroup")
        .Base<LayoutGroup>()
        .Field("spacing", &VerticalLayoutGroup::spacing)
        .Field("childControlWidth", &VerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &VerticalLayoutGroup::childControlHeight);

void VerticalLayoutGroup::SetLayout() {
    const Area area = PaddedArea();
    int count = 0;
    float total = 0;
    ForEachChild([&](RectTransform& c) {
        ++count;
        total += c.sizeDelta.y;
    });
    // Also keeps the division below from running with zero.
    if (count == 0) return;
    const float gaps = spacing * static_cast<float>(count - 1);
    // Height 100, spacing 5 and three children give gaps of 10 and 30 each.
    const float shared = (area.height - gaps) / static_cast<float>(count);
    if (childControlHeight) total = shared * static_cast<float>(count);
    // Leftover height is split by alignment: 30 spare at a fraction of 0.5 starts 15 lower.
    // Controlled heights leave nothing spare.
    float y = static_cast<float>(paddingTop) + (area.height - total - gaps) * VerticalFraction(childAlignment);
    ForEachChild([&](RectTransform& c) {
        const float h = childControlHeight ? shared : c.sizeDelta.y;
        const float w = childControlWidth ? area.width : c.sizeDelta.x;
        const float x = static_cast<float>(paddingLeft) + (area.width - w) * HorizontalFraction(childAlignment);
        Place(c, x, y, w, h);
        y += h + spacing;
    });
}

}  // namespace rs
