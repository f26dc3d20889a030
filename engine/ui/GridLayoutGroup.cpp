/*
 * Counts the children, settles the number of columns from the constraint, then derives the rows
 * and the size of the whole block. The block is aligned as one piece in the padded area, and a
 * second pass over the children places them in the same order.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Reflect.h"

namespace rs {

namespace {
// The comma expression registers the enum names during static initialisation and yields true for
// the constant.
const bool kGridConstraints =
    (ReflectEnum<GridConstraint>("GridConstraint", {{"Flexible", GridConstraint::Flexible},
                                                    {"FixedColumnCount", GridConstraint::FixedColumnCount},
                                                    {"FixedRowCount", GridConstraint::FixedRowCount}}),
     true);
}  // namespace

const Reflect<GridLayoutGroup> kGridLayoutGroup = Reflect<GridLayoutGroup>("GridLayoutGroup")
                                                      .Base<LayoutGroup>()
                                                      .Field("cellSize", &GridLayoutGroup::cellSize)
                                                      .Field("spacing", &GridLayoutGroup::spacing)
                                                      .Field("constraint", &GridLayoutGroup::constraint)
                                                      .Field("constraintCount", &GridLayoutGroup::constraintCount);

void GridLayoutGroup::SetLayout() {
    const Area area = PaddedArea();
    int count = 0;
    ForEachChild([&](RectTransform&) { ++count; });
    if (count == 0) return;
    int columns = 1;
    switch (constraint) {
        case GridConstraint::Flexible:
            // n columns need n cells and n - 1 gaps, so one spacing is added to the width before
            // dividing. With width 320, cells of 100 and spacing 10, 330 / 110 gives 3. The 0.001
            // stops float error from losing a column that just fits.
            columns = static_cast<int>(std::floor((area.width + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
            break;
        case GridConstraint::FixedColumnCount: columns = constraintCount; break;
        case GridConstraint::FixedRowCount: {
            const int rows = std::max(1, constraintCount);
            // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
            columns = (count + rows - 1) / rows;
            break;
        }
    }
    // Keeps the divisions below valid when constraintCount is 0 or a cell is wider than the area.
    // Capping at count makes a part-filled single row align by its real width.
    columns = std::clamp(columns, 1, count);
    const int rows = (count + columns - 1) / columns;
    const float blockW = static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x;
    const float blockH = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
    const float left = static_cast<float>(paddingLeft) + (area.width - blockW) * HorizontalFraction(childAlignment);
    const float top = static_cast<float>(paddingTop) + (area.height - blockH) * VerticalFraction(childAlignment);
    int i = 0;
    ForEachChild([&](RectTransform& c) {
        // With 3 columns, child 4 lands in column 1, row 1.
        const int col = i % columns, row = i / columns;
        Place(c, left + static_cast<float>(col) * (cellSize.x + spacing.x),
              top + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
        ++i;
    });
}

}  // namespace rs
