/*
 * Lets a bound event end the application by passing the request to the current runtime.
 */
#include "game/effects/ExitGame.h"

#include "engine/core/Runtime.h"
#include "engine/data/Reflect.h"

namespace corvid {
namespace {
const rs::Reflect<ExitGame> kExitGame = rs::Reflect<ExitGame>("ExitGame").Method("Exit", &ExitGame::Exit);
}  // namespace

void ExitGame::Exit() { rs::Runtime::Current().Quit(); }

}  // namespace corvid
