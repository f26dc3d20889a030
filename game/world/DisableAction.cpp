/*
 * Registers Disable under its name for reflection; the call switches off the whole entity, not
 * just this component.
 */
#include "game/world/DisableAction.h"

#include "engine/data/Reflect.h"

#include "engine/core/Entity.h"

namespace corvid {
namespace {
const rs::Reflect<DisableAction> kDisableAction =
    rs::Reflect<DisableAction>("DisableAction").Method("Disable", &DisableAction::Disable);
}  // namespace

void DisableAction::Disable() { entity().SetActive(false); }

}  // namespace corvid
