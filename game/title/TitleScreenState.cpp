/*
 * Looks up the owning controller once, in Awake, and logs the entity's path if there is none.
 */
#include "game/title/TitleScreenState.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"

namespace corvid::TitleScreen {

void TitleScreenState::Awake() {
    _owner = GetComponentInParent<TitleScreenController>(true);
    if (!_owner) rs::Log::Warning("\"" + entity().Path() + "\": a title state without a TitleScreenController");
}

}  // namespace corvid::TitleScreen
