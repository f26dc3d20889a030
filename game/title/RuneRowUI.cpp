/*
 * Treats several RuneUnlockers as one row: it finds the toggled one, sums their levels, and locks
 * or opens them together. Level events come in through the listeners added in Awake and go out as
 * the row's onLevelChanged, which the tree listens to. Unset references are passed over but keep
 * their place, so an index is a position in `runes`.
 */
#include "game/title/RuneRowUI.h"

#include "engine/data/Reflect.h"
#include "game/title/RuneUnlocker.h"

namespace corvid::RuneSystem {
namespace {
const rs::Reflect<RuneRowUI> kRuneRowUI = rs::Reflect<RuneRowUI>("RuneRowUI")
                                              .Field("levelRequirement", &RuneRowUI::levelRequirement)
                                              .Field("runes", &RuneRowUI::runes);
}  // namespace

void RuneRowUI::Awake() {
    for (const rs::Ref<RuneUnlocker>& r : runes) {
        if (RuneUnlocker* u = r.get()) u->onLevel.AddListener(this, &RuneRowUI::OnRuneLevel);
    }
    _listening = true;
}

void RuneRowUI::OnDestroy() {
    if (!_listening) return;
    for (const rs::Ref<RuneUnlocker>& r : runes) {
        if (RuneUnlocker* u = r.get()) u->onLevel.RemoveListener(this, &RuneRowUI::OnRuneLevel);
    }
}

int RuneRowUI::toggleIndex() const {
    for (std::size_t i = 0; i < runes.size(); ++i) {
        // The lowest index wins: with the toggles at 1 and 2 both on, the result is 1.
        if (const RuneUnlocker* u = runes[i].get(); u && u->toggleOn()) return static_cast<int>(i);
    }
    return -1;
}

void RuneRowUI::SetToggleIndex(int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < runes.size()) {
        // A valid index whose reference is unset falls through to the clearing below.
        if (RuneUnlocker* u = runes[static_cast<std::size_t>(index)].get()) {
            u->SetToggleOn(true);
            return;
        }
    }
    // -1, or a selection saved for a rune no longer in this row: the row has no selection.
    for (const rs::Ref<RuneUnlocker>& r : runes) {
        if (RuneUnlocker* u = r.get()) u->SetToggleOn(false);
    }
}

RuneData* RuneRowUI::toggledRune() const {
    const int i = toggleIndex();
    // A non-negative index comes from a reference toggleIndex found set, so it needs no second
    // test.
    return i < 0 ? nullptr : runes[static_cast<std::size_t>(i)]->runeData();
}

int RuneRowUI::totalLevels() const {
    int total = 0;
    for (const rs::Ref<RuneUnlocker>& r : runes) {
        if (const RuneUnlocker* u = r.get()) total += u->level();
    }
    return total;
}

void RuneRowUI::Lock() {
    for (const rs::Ref<RuneUnlocker>& r : runes) {
        if (RuneUnlocker* u = r.get()) u->SetLocked(true);
    }
}

void RuneRowUI::UnLock() {
    for (const rs::Ref<RuneUnlocker>& r : runes) {
        if (RuneUnlocker* u = r.get()) u->SetLocked(false);
    }
}

}  // namespace corvid::RuneSystem
