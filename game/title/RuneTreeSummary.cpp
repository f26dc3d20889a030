/*
 * Paints the selections of both rune trees as icons, with each tree's level total. Draw reads
 * everything from the tree on each call, so a changed selection needs no event to show up. Start
 * has to keep the slot picture before its first Refresh, because Refresh overwrites the sprite it
 * is taken from.
 */
#include "game/title/RuneTreeSummary.h"

#include <string>

#include "engine/data/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/RuneData.h"
#include "game/title/RuneRowUI.h"
#include "game/title/RuneTreeUI.h"

namespace corvid::RuneSystem {
namespace {
const rs::Reflect<RuneTreeSummary> kRuneTreeSummary = rs::Reflect<RuneTreeSummary>("RuneTreeSummary")
                                                          .Field("swordTree", &RuneTreeSummary::swordTree)
                                                          .Field("shieldTree", &RuneTreeSummary::shieldTree)
                                                          .Field("swordIcons", &RuneTreeSummary::swordIcons)
                                                          .Field("shieldIcons", &RuneTreeSummary::shieldIcons)
                                                          .Field("swordLevelsTMP", &RuneTreeSummary::swordLevelsTMP)
                                                          .Field("shieldLevelsTMP", &RuneTreeSummary::shieldLevelsTMP);

void Draw(const RuneTreeUI* tree, const std::vector<rs::Ref<rs::Image>>& icons, rs::Text* levels,
          const rs::UiSprite* empty) {
    // Without a tree, its icons and total are left untouched.
    if (!tree) return;
    for (std::size_t i = 0; i < icons.size(); ++i) {
        rs::Image* icon = icons[i].get();
        if (!icon) continue;
        // Icons may outnumber rows: with 5 icons and 4 rows, icon 4 finds no row and gets the
        // empty slot.
        const RuneRowUI* row = i < tree->rows.size() ? tree->rows[i].get() : nullptr;
        const RuneData* rune = row ? row->toggledRune() : nullptr;
        icon->SetSprite(rune && rune->icon ? rune->icon : empty);
    }
    if (levels) levels->SetText(std::to_string(tree->totalLevels()));
}
}  // namespace

void RuneTreeSummary::Start() {
    // The slot picture the scene gave the first icon stands for "no rune in this row".
    for (const auto* list : {&swordIcons, &shieldIcons}) {
        // The shield list is used only if the sword list gave nothing. A flag records the find,
        // since the sprite itself may be null.
        if (!_haveEmpty && !list->empty() && list->front()) {
            _emptySlot = list->front()->sprite;
            _haveEmpty = true;
        }
    }
    Refresh();
}

void RuneTreeSummary::Refresh() {
    Draw(swordTree.get(), swordIcons, swordLevelsTMP.get(), _emptySlot);
    Draw(shieldTree.get(), shieldIcons, shieldLevelsTMP.get(), _emptySlot);
}

}  // namespace corvid::RuneSystem
