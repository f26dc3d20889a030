#include "game/progression/TieredUnlockManager.h"

#include "engine/data/Reflect.h"

namespace corvid {
namespace {
const rs::Reflect<TieredUnlockManager> kTieredUnlockManager =
    rs::Reflect<TieredUnlockManager>("TieredUnlockManager").Field("unlockables", &TieredUnlockManager::unlockables);
}  // namespace

TieredUnlockData TieredUnlockManager::unlockData() const {
    TieredUnlockData data(static_cast<int>(unlockables.size()));
    for (std::size_t i = 0; i < unlockables.size(); ++i) {
        if (const TieredUnlockable* u = unlockables[i].get()) (*data.unlocks)[i] = u->level();
    }
    return data;
}

void TieredUnlockManager::LoadData(const TieredUnlockData* data) {
    std::vector<int> levels = data && data->unlocks ? *data->unlocks : std::vector<int>{};
    levels.resize(unlockables.size(), 0);
    for (std::size_t i = 0; i < unlockables.size(); ++i) {
        // A negative level in a hand-edited file would make a rune that can never be bought back up.
        if (TieredUnlockable* u = unlockables[i].get()) u->SetLevel(levels[i] < 0 ? 0 : levels[i]);
    }
}

}  // namespace corvid
