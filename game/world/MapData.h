#pragma once
// A map: the battle's length and its whole enemy schedule, as a data asset (assets/data/maps/<name>.json).
#include <string>
#include <vector>

#include "engine/data/DataAsset.h"
#include "game/localization/LocalizedString.h"
#include "game/world/BossSpawn.h"
#include "game/world/SpawnSession.h"

namespace corvid {

struct MapData : rs::DataAsset {
    /// Key of the display name.
    UI::LocalizedString nameStringID;
    /// Key of the description.
    UI::LocalizedString descriptionStringID;
    /// Carried by the asset; nothing in the battle reads it.
    bool darknessEnabled = false;
    /// Battle length in seconds, given to the run timer.
    float timeLimit = 0;
    /// The horde schedule. Each session's countdown is run-time state kept here.
    std::vector<SpawnSession> spawnSessions;
    /// The boss arrivals.
    std::vector<BossSpawn> bossSpawns;

    /// The display name in the current language.
    const std::string& nameString() const { return nameStringID.value(); }
    /// The description in the current language.
    const std::string& description() const { return descriptionStringID.value(); }
};

}  // namespace corvid
