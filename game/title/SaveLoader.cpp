/*
 * Loads the save in Awake and sets the points balance from it, or to 0 when the load leaves no
 * record.
 */
#include "game/title/SaveLoader.h"

#include "engine/data/Reflect.h"
#include "game/battle/PointsTracker.h"
#include "game/progression/SaveSystem.h"

namespace corvid::TitleScreen {

const rs::Reflect<SaveLoader> kSaveLoader = rs::Reflect<SaveLoader>("SaveLoader");

void SaveLoader::Awake() {
    SaveSystem::Load();
    PointsTracker::SetPts(SaveSystem::data ? SaveSystem::data->points : 0);
}

}  // namespace corvid::TitleScreen
