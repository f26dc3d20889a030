/*
 * Places the children left to right in one row. A first pass counts them and sums their widths,
 * which fixes the starting x; a second pass places each one and moves x along by its width and the
 * spacing.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/data/Reflect.h"

namespace rs {

const Reflect<HorizontalLayoutGroup> kHorizontalLayoutGroup =
    Reflect<HorizontalLayoutGroup>("HorizontalLayoutGroup")
        .Base<LayoutGroup>()
        .Field("spacing", &HorizontalLayoutGroup::spacing)
        .Field("childControlWidth", &HorizontalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalLayoutGroup::childControlHeight);

void HorizontalLayoutGroup::SetLayout() {
    const Area area = PaddedArea();
    int count = 0;
    float total = 0;
    ForEachChild([&](RectTransform& c) {
        ++count;
        total += c.sizeDelta.x;
    });
    if (count == 0) return;
    const float gaps = spacing * static_cast<float>(count - 1);
    // Equal widths after the gaps: 320 wide with 3 children and spacing 10 gives (320 - 20) / 3 =
    // 100. The return above keeps count from being 0 here.
    const float shared = (area.width - gaps) / static_cast<float>(count);
    // The row then fills the area exactly, so alignment has no free space left to shift it by.
    if (childControlWidth) total = shared * static_cast<float>(count);
    float x = static_cast<float>(paddingLeft) + (area.width - total - gaps) * HorizontalFraction(childAlignment);
    ForEachChild([&](RectTransform& c) {
        const float w = childControlWidth ? shared : c.sizeDelta.x;
        const float h = childControlHeight ? area.height : c.sizeDelta.y;
        const float y = static_cast<float>(paddingTop) + (area.height - h) * VerticalFraction(childAlignment);
        Place(c, x, y, w, h);
        x += w + spacing;
    });
}

}  // namespace rs
