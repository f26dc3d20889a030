#include "game/battle/RunOverState.h"

#include "engine/data/Reflect.h"
#include "game/battle/GameTimer.h"

namespace corvid {
namespace {
const rs::Reflect<RunOverState> kRunOverState = rs::Reflect<RunOverState>("RunOverState");
}  // namespace

const char* RunOverState::EndingName(Ending e) {
    switch (e) {
        case Ending::Died: return "died";
        case Ending::Survived: return "survived";
        case Ending::None: break;
    }
    return "";
}

void RunOverState::Enter() {
    GameState::Enter();
    lastEnding = ending;
    if (GameTimer* timer = GameTimer::SharedInstance.get()) timer->Stop();
    Hide(hud());
    StopCoroutine(_pause);
    _pause = StartCoroutine(PauseCR());
}

void RunOverState::Exit() {
    GameState::Exit();
    StopCoroutine(_pause);
}

rs::Coroutine RunOverState::PauseCR() {
    // A frame later, so that a give-up from the pause menu, which resumes the game after the death, still ends
    // paused.
    co_await rs::NextFrame{};
    Pause();
    _pause = {};
}

}  // namespace corvid
