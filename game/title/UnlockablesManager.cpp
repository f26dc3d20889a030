/*
 * Translates between the entries' lock states and the saved flag array by position: entry i
 * belongs to flag i. An empty slot in the list is passed over but keeps its index, so the entries
 * after it still match their flags.
 */
#include "game/title/UnlockablesManager.h"

#include "engine/data/Reflect.h"

namespace corvid {
namespace {
const rs::Reflect<UnlockablesManager> kUnlockablesManager =
    rs::Reflect<UnlockablesManager>("UnlockablesManager").Field("unlockables", &UnlockablesManager::unlockables);
}  // namespace

UnlockData UnlockablesManager::unlockData() const {
    UnlockData data(static_cast<int>(unlockables.size()));
    for (std::size_t i = 0; i < unlockables.size(); ++i) {
        if (const Unlockable* u = unlockables[i].get()) (*data.unlocks)[i] = !u->IsLocked();
    }
    return data;
}

void UnlockablesManager::LoadData(const UnlockData* data) {
    std::vector<bool> flags = data && data->unlocks ? *data->unlocks : std::vector<bool>{};
    // With five entries, a record of three flags leaves the last two locked. The work is done on a
    // copy, so the caller's record keeps its length.
    flags.resize(unlockables.size(), false);
    for (std::size_t i = 0; i < unlockables.size(); ++i) {
        Unlockable* u = unlockables[i].get();
        if (!u) continue;
        if (flags[i]) {
            u->Unlock();
        } else {
            u->Lock();
        }
    }
}

}  // namespace corvid
