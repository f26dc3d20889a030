#pragma once
// Base of the layout groups: places the active children that have a RectTransform inside this element's
// rectangle, less the padding. Children are anchored at the top-left corner and keep their pivots; the group
// sets their anchored positions (and sizes, where it controls them). The interface service lays groups out
// before every draw and raycast, parents before children.
#include "engine/core/Component.h"
#include "engine/ui/TextAnchor.h"

namespace rs {

class RectTransform;
class UiSystem;

class LayoutGroup : public Component {
public:
    int paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    /// Where the children, as a block, sit inside the padded area.
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// Places the children now.
    virtual void SetLayout() = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// Puts `child` at (left, top) from this element's top-left corner (canvas units, y downward) with `size`.
    static void Place(RectTransform& child, float left, float top, float width, float height);
    /// The padded area's size and the children to lay out (active, with a RectTransform), in order.
    struct Area {
        float width = 0, height = 0;
    };
    Area PaddedArea() const;
    template <class F>
    void ForEachChild(F&& f) const;

private:
    friend class UiSystem;
    UiSystem* _ui = nullptr;
};

}  // namespace rs

#include "engine/core/Entity.h"
#include "engine/ui/RectTransform.h"

namespace rs {
template <class F>
void LayoutGroup::ForEachChild(F&& f) const {
    for (Entity* child : entity().children()) {
        if (!child->activeSelf()) continue;
        if (RectTransform* rt = child->GetComponent<RectTransform>()) f(*rt);
    }
}
}  // namespace rs
