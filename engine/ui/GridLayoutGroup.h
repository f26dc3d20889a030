#pragma once
// Lays the children out in cells of one size, row by row from the top-left corner. The number of columns
// follows from the width (flexible), or is fixed, or follows from a fixed number of rows.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace rs {

enum class GridConstraint : std::uint8_t { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{};
    GridConstraint constraint = GridConstraint::Flexible;
    /// Columns (FixedColumnCount) or rows (FixedRowCount).
    int constraintCount = 2;

    void SetLayout() override;
};

}  // namespace rs
