#pragma once
// Lays the children out in a column, top to bottom, `spacing` apart, each at its own size unless the group
// controls that size: across the column a controlled child fills the padded area; along it, controlled children
// share the padded area equally.
#include "engine/ui/LayoutGroup.h"

namespace rs {

class VerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;

    void SetLayout() override;
};

}  // namespace rs
