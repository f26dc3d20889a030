/*
 * Plays the ending of a lost run and holds the end screen until the player quits to the title.
 * Enter stops the battle's timer and starts LoseVisionCR, which does the rest over about 2 s of
 * game time, from the closing circle to the pause. Only OnClick leads on from here, to
 * TransitionToTitleState.
 */
#include "game/battle/PlayerDeadState.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundEffectSO.h"
#include "game/battle/CameraRig.h"
#include "game/battle/EndScreenUIC.h"
#include "game/battle/GameTimer.h"
#include "game/battle/ScoreCalculator.h"
#include "game/battle/TransitionToTitleState.h"
#include "game/input/ShootingCursor.h"
#include "game/mobile/AndroidAdLib.h"
#include "game/world/AIController.h"

namespace corvid {
namespace {
const rs::Reflect<PlayerDeadState> kPlayerDeadState =
    rs::Reflect<PlayerDeadState>("PlayerDeadState").Method("OnClick", &PlayerDeadState::OnClick);

}  // namespace

void PlayerDeadState::Enter() {
    GameState::Enter();
    if (GameTimer* timer = GameTimer::SharedInstance.get()) timer->Stop();
    if (AIController* ai = AIController::SharedInstance) ai->playerRepel = true;
    if (CameraRig* rig = playerCameraRig()) rig->SetEnabled(false);
    StartCoroutine(LoseVisionCR());
    if (rs::Button* quit = quitToTitleButton()) quit->onClick.AddListener(this, &PlayerDeadState::OnClick);
    SetLowPassFilter(true);
}

void PlayerDeadState::Exit() {
    GameState::Exit();
    if (rs::Button* quit = quitToTitleButton()) quit->onClick.RemoveListener(this, &PlayerDeadState::OnClick);
    Hide(powerupListUI());
    SetLowPassFilter(false);
}

// Times from the start: at 0 s the circle goes to 0.7 of its size, at 1.5 s it begins to close and
// the music to fade, and at 2.0 s the end screen appears.
rs::Coroutine PlayerDeadState::LoseVisionCR() {
    ScaleVision({0.7f, 0.7f, 1}, 1.0f, rs::Ease::OutBack, false);
    co_await rs::WaitForSeconds{1.5f};
    ScaleVision({0, 0, 1}, 1.0f, rs::Ease::InCubic, false);
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance) audio->FadeOutMusic(0.5f);
    co_await rs::WaitForSeconds{0.5f};

    Hide(hud());
    if (Audio::SoundEffectSO* sfx = youDiedSFX()) sfx->Play();
    // The score is written before the screen is shown; without a ScoreCalculator the screen still
    // opens, with its scores left as they were.
    if (EndScreenUIC* end = endScreenUIC()) {
        if (ScoreCalculator* score = ScoreCalculator::SharedInstance.get()) end->SetScores(score->GetScore());
        end->Show(false);
    }
    Show(powerupListUI());
    rs::Log::Info("游戏结束-暂停6");
    // A full-screen video 4 times in 10, an interstitial otherwise, from the host; the draw is made whether or
    // not there is a bridge.
    const int r = rs::Random::Range(0, 10);
    if (AndroidAdLib* bridge = AndroidAdLib::Instance()) {
        if (r > 5) {
            bridge->showFullVideoAd("");
        } else {
            bridge->AdShowFailed();
        }
    }
    // The pause has to follow the waits above: they count game time and would not run out in a
    // paused game.
    Pause();
    if (ShootingCursor* cursor = ShootingCursor::Instance.get()) cursor->OnGameEnd();
}

// The button may be clicked again while it is still bound; once another state is current, the
// click is ignored.
void PlayerDeadState::OnClick() {
    if (GameController* o = owner(); o && o->CurrentState() == this) o->ChangeState<TransitionToTitleState>();
}

}  // namespace corvid
