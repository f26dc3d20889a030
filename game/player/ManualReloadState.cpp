/*
 * Registers the manual reload state for reflection; its behaviour all comes from ReloadingState.
 */
#include "game/player/ManualReloadState.h"

#include "engine/data/Reflect.h"

namespace corvid::Player {
namespace {
const rs::Reflect<ManualReloadState> kManualReloadState = rs::Reflect<ManualReloadState>("ManualReloadState");
}  // namespace

}  // namespace corvid::Player
