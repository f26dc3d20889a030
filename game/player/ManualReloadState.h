#pragma once
// A reload the player asked for while shooting. As the automatic reload, without watching a held trigger.
#include "game/player/ReloadingState.h"

namespace corvid::Player {

class ManualReloadState : public ReloadingState {};

}  // namespace corvid::Player
