/*
 * Opens the battle while the game is paused: the music fades in muffled, the player's circle of
 * vision grows in two steps, then the HUD appears and CombatState takes over. Leaving the state
 * undoes the pause and the muffling set on entering. The waits and tweens run on real time, since
 * scaled time stands still during the pause.
 */
#include "game/battle/InitState.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "game/audio/AudioManager.h"
#include "game/battle/CombatState.h"

namespace corvid {
namespace {
const rs::Reflect<InitState> kInitState = rs::Reflect<InitState>("InitState");
}  // namespace

void InitState::Enter() {
    GameState::Enter();
    Pause();
    StartCoroutine(WaitToShowStartBattle());
    SetLowPassFilter(true);
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance) {
        if (auto music = battleMusic()) audio->PlayMusic(std::move(music));
        audio->FadeInMusic(kMusicFadeSeconds);
    }
}

void InitState::Exit() {
    GameState::Exit();
    UnPause();
    SetLowPassFilter(false);
}

rs::Coroutine InitState::WaitToShowStartBattle() {
    co_await rs::WaitForSecondsRealtime{kStartDelay};
    // First to half size, then to full size; each step is awaited, so they do not overlap.
    co_await RevealCR({0.5f, 0.5f, 1}, rs::Ease::OutBack);
    co_await RevealCR({1, 1, 1}, rs::Ease::InOutCubic);
    Show(hud());
    if (GameController* o = owner()) o->ChangeState<CombatState>();
}

rs::Coroutine InitState::RevealCR(rs::Vec3 to, rs::Ease ease) {
    rs::TweenSystem* tweens = rs::TweenSystem::Current();
    rs::Entity* fog = playerFogRevealer();
    fogRevealTweenID = 0;
    if (tweens && fog) {
        fogRevealTweenID = tweens->Scale(*fog, to, kRevealSeconds).SetEase(ease).SetIgnoreTimeScale().id();
    }
    // Without a tween the same time is waited, so combat starts no earlier than with the
    // animation.
    if (fogRevealTweenID == 0) {
        co_await rs::WaitForSecondsRealtime{kRevealSeconds};
        co_return;
    }
    while (tweens == rs::TweenSystem::Current() && tweens->IsTweening(fogRevealTweenID)) co_await rs::NextFrame{};
}

}  // namespace corvid
