#include "game/world/DisableAction.h"

#include "engine/core/Entity.h"

namespace corvid {

void DisableAction::Disable() { entity().SetActive(false); }

}  // namespace corvid
