/*
 * Registers the map asset's fields by name with the reflection system; the display name and
 * description are not listed, because their accessors derive them from the two string keys that
 * are.
 */
#include "game/world/MapData.h"

#include "engine/data/Reflect.h"
#include "game/localization/LocalizedStringField.h"

namespace corvid {
namespace {
const rs::Reflect<MapData> kMapData = rs::Reflect<MapData>("MapData")
                                          .Field("nameStringID", &MapData::nameStringID)
                                          .Field("descriptionStringID", &MapData::descriptionStringID)
                                          .Field("darknessEnabled", &MapData::darknessEnabled)
                                          .Field("timeLimit", &MapData::timeLimit)
                                          .Field("spawnSessions", &MapData::spawnSessions)
                                          .Field("bossSpawns", &MapData::bossSpawns);
}  // namespace
}  // namespace corvid
