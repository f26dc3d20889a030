/*
 * Registers OnDisableEvent and its event by name, so that reflected data can reach them.
 */
#include "game/weapons/OnDisableEvent.h"

#include "engine/data/Reflect.h"

namespace corvid {
namespace {
const rs::Reflect<OnDisableEvent> kOnDisableEvent =
    rs::Reflect<OnDisableEvent>("OnDisableEvent").Field("onDisableEvent", &OnDisableEvent::onDisableEvent);
}  // namespace
}  // namespace corvid
