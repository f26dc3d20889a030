#pragma once
// The list of unlockable entries of one title menu (characters or guns). The position in the list is the
// position in the saved flag array, so the list only ever grows at its end.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/progression/UnlockData.h"
#include "game/title/Unlockable.h"

namespace corvid {

class UnlockablesManager : public rs::Component {
public:
    /// Scene-set, in save-file order.
    std::vector<rs::Ref<Unlockable>> unlockables;

    /// A fresh record of the current lock states, true for unlocked.
    UnlockData unlockData() const;
    /// Locks or unlocks every entry from the record. No record or no array: all locked. An array of another
    /// length is cut or padded with locked flags first.
    void LoadData(const UnlockData* data);
};

}  // namespace corvid
