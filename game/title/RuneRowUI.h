#pragma once
// One row of a rune tree: a few runes of which at most one is selected, usable once the tree's total purchased
// levels reach levelRequirement.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace corvid::RuneSystem {

class RuneData;
class RuneUnlocker;

class RuneRowUI : public rs::Component {
public:
    /// Raised when the level of any of its runes changes.
    rs::Event<> onLevelChanged;
    /// Total tree levels needed to use the row (scene-set).
    std::int32_t levelRequirement = 0;
    /// The row's runes in display order (scene-set).
    std::vector<rs::Ref<RuneUnlocker>> runes;

    /// Index of the first rune whose toggle is on, or -1.
    int toggleIndex() const;
    /// Switches that rune's toggle on; -1 (or an index outside the row) switches every toggle off.
    void SetToggleIndex(int index);
    /// The selected rune, or nullptr.
    RuneData* toggledRune() const;
    /// The sum of its runes' levels.
    int totalLevels() const;
    void Lock();
    void UnLock();

protected:
    /// Listens to its runes from creation, before the title screen loads the saved levels.
    void Awake() override;
    void OnDestroy() override;

private:
    void OnRuneLevel() { onLevelChanged.Invoke(); }
    bool _listening = false;
};

}  // namespace corvid::RuneSystem
