#pragma once
// The list of every tiered unlockable of the title screen (every rune of both trees). The position in the list
// is the position in the saved level array, so the list only ever grows at its end.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/progression/TieredUnlockData.h"
#include "game/progression/TieredUnlockable.h"

namespace corvid {

class TieredUnlockManager : public rs::Component {
public:
    /// Scene-set, in save-file order.
    std::vector<rs::Ref<TieredUnlockable>> unlockables;

    /// A fresh record of the current levels, one per unlockable.
    TieredUnlockData unlockData() const;
    /// Gives every unlockable its saved level. No record, or no array in it: every level 0. An array of another
    /// length (content added or removed since the file was written) is cut or padded with 0 first.
    void LoadData(const TieredUnlockData* data);
};

}  // namespace corvid
