#pragma once
// The loadout screen's summary of both rune trees: the icons of the runes selected in each tree, row by row
// (an empty slot for a row without a selection), and each tree's total levels. Redrawn whenever its entity is
// shown again and every frame while the panel is on screen, which costs a handful of pointer writes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rs {
class Image;
class Text;
struct UiSprite;
}  // namespace rs

namespace corvid::RuneSystem {

class RuneTreeUI;

class RuneTreeSummary : public rs::Component {
public:
    rs::Ref<RuneTreeUI> swordTree;
    rs::Ref<RuneTreeUI> shieldTree;
    /// One per row of the tree, first row first.
    std::vector<rs::Ref<rs::Image>> swordIcons;
    std::vector<rs::Ref<rs::Image>> shieldIcons;
    rs::Ref<rs::Text> swordLevelsTMP;
    rs::Ref<rs::Text> shieldLevelsTMP;

    void Refresh();

protected:
    void Start() override;
    void Update() override { Refresh(); }

private:
    const rs::UiSprite* _emptySlot = nullptr;
    bool _haveEmpty = false;
};

}  // namespace corvid::RuneSystem
