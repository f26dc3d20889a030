/*
 * Joins the rows of one rune tree and opens them by the levels bought in the whole tree. A level
 * change in a row reaches Refresh through the listeners added in Awake, so a purchase in one row
 * can open another. Selections travel as lists of indexes ordered by row.
 */
#include "game/title/RuneTreeUI.h"

#include "engine/data/Reflect.h"
#include "game/title/RuneRowUI.h"

namespace corvid::RuneSystem {
namespace {
const rs::Reflect<RuneTreeUI> kRuneTreeUI =
    rs::Reflect<RuneTreeUI>("RuneTreeUI").Field("rows", &RuneTreeUI::rows).Method("Refresh", &RuneTreeUI::Refresh);
}  // namespace

// The tree listens from creation, before the title screen loads the saved levels, so the rows show the loaded
// levels from the first frame.
void RuneTreeUI::Awake() {
    for (const rs::Ref<RuneRowUI>& r : rows) {
        if (RuneRowUI* row = r.get()) row->onLevelChanged.AddListener(this, &RuneTreeUI::Refresh);
    }
    _listening = true;
}

void RuneTreeUI::OnDestroy() {
    if (!_listening) return;
    for (const rs::Ref<RuneRowUI>& r : rows) {
        if (RuneRowUI* row = r.get()) row->onLevelChanged.RemoveListener(this, &RuneTreeUI::Refresh);
    }
}

std::vector<int> RuneTreeUI::GetSelections() const {
    std::vector<int> out;
    out.reserve(rows.size());
    // An unset row gives -1 instead of being skipped, so element i still belongs to row i when
    // SetSelections gets the list.
    for (const rs::Ref<RuneRowUI>& r : rows) out.push_back(r ? r->toggleIndex() : -1);
    return out;
}

void RuneTreeUI::SetSelections(const std::vector<int>* selections) {
    if (!selections) return;
    // With 3 elements and 5 rows, rows 3 and 4 keep their present selection.
    for (std::size_t i = 0; i < selections->size() && i < rows.size(); ++i) {
        if (RuneRowUI* row = rows[i].get()) row->SetToggleIndex((*selections)[i]);
    }
}

std::vector<RuneData*> RuneTreeUI::GetActiveRunes() const {
    std::vector<RuneData*> out;
    for (const rs::Ref<RuneRowUI>& r : rows) {
        // Rows without a selection are left out, so a position in this list does not tell the row.
        if (RuneData* rune = r ? r->toggledRune() : nullptr) out.push_back(rune);
    }
    return out;
}

int RuneTreeUI::totalLevels() const {
    int total = 0;
    for (const rs::Ref<RuneRowUI>& r : rows) total += r ? r->totalLevels() : 0;
    return total;
}

void RuneTreeUI::Refresh() {
    const int total = totalLevels();
    for (const rs::Ref<RuneRowUI>& r : rows) {
        RuneRowUI* row = r.get();
        if (!row) continue;
        // Meeting the requirement exactly opens the row: for a requirement of 5, a total of 4
        // locks it and 5 opens it.
        if (row->levelRequirement > total) {
            row->Lock();
        } else {
            row->UnLock();
        }
    }
}

}  // namespace corvid::RuneSystem
