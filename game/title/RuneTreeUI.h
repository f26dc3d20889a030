#pragma once
// A rune tree (the sword tree, the shield tree): a column of rows, first row first. Whenever a level is bought
// anywhere in it, rows whose requirement exceeds the tree's total levels are locked and the others opened.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace corvid::RuneSystem {

class RuneData;
class RuneRowUI;

class RuneTreeUI : public rs::Component {
public:
    /// Scene-set, first row first.
    std::vector<rs::Ref<RuneRowUI>> rows;

    /// One element per row: the row's selected index, or -1.
    std::vector<int> GetSelections() const;
    /// Gives each row that has an element its selection; extra elements are ignored, none does nothing.
    void SetSelections(const std::vector<int>* selections);
    /// The selected rune of every row that has one, first row first.
    std::vector<RuneData*> GetActiveRunes() const;
    /// The sum of every row's levels.
    int totalLevels() const;
    /// Locks the rows the total does not reach and opens the others.
    void Refresh();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool _listening = false;
};

}  // namespace corvid::RuneSystem
