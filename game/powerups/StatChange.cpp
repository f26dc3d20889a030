/*
 * Registers the stat change's fields by name with the reflection system, so that stat changes can
 * be read from data as elements of a list.
 */
#include "game/powerups/StatChange.h"

#include "engine/data/Reflect.h"

namespace {
const rs::Reflect<StatChange> kStatChange = rs::Reflect<StatChange>("StatChange")
                                                .Field("type", &StatChange::type)
                                                .Field("isFlatMod", &StatChange::isFlatMod)
                                                .Field("flatValue", &StatChange::flatValue)
                                                .Field("value", &StatChange::value);
}  // namespace
