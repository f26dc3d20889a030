/*
 * Plays the ending of a won battle: it kills the remaining enemies, pauses and shows the end
 * screen. KillEnemiesCR runs in two parts, first on game time for the flash, the flood of vision
 * and the deaths, then on real time once the game is paused. OnClick then moves on to
 * TransitionToTitleState.
 */
#include "game/battle/PlayerSurvivedState.h"

#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/Reflect.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundEffectSO.h"
#include "game/battle/EndScreenUIC.h"
#include "game/battle/GameTimer.h"
#include "game/battle/ScoreCalculator.h"
#include "game/battle/TransitionToTitleState.h"
#include "game/effects/ScreenFlash.h"
#include "game/shared/DamageSource.h"
#include "game/shared/Health.h"

namespace corvid {
namespace {
const rs::Reflect<PlayerSurvivedState> kPlayerSurvivedState =
    rs::Reflect<PlayerSurvivedState>("PlayerSurvivedState").Method("OnClick", &PlayerSurvivedState::OnClick);
}  // namespace

void PlayerSurvivedState::Enter() {
    GameState::Enter();
    if (GameTimer* timer = GameTimer::SharedInstance.get()) timer->Stop();
    StartCoroutine(KillEnemiesCR());
    if (rs::Button* quit = quitToTitleButton()) quit->onClick.AddListener(this, &PlayerSurvivedState::OnClick);
    SetLowPassFilter(true);
}

void PlayerSurvivedState::Exit() {
    GameState::Exit();
    if (rs::Button* quit = quitToTitleButton()) quit->onClick.RemoveListener(this, &PlayerSurvivedState::OnClick);
    Hide(powerupListUI());
    SetLowPassFilter(false);
}

// Works in two passes: it first gathers the Health components under every root of the active
// scene, then kills. One death can change the scene, so each entry is checked again just before
// its turn.
int PlayerSurvivedState::KillAllEnemies() const {
    std::vector<Health*> found;
    if (rs::Scene* scene = rs::Runtime::Current().activeScene()) {
        for (rs::Entity* root : scene->GetRootEntities()) root->GetComponentsInChildren<Health>(found);
    }
    int killed = 0;
    for (Health* health : found) {
        // An earlier death may have taken others away with it (a bomber's blast, a pool emptied).
        if (!rs::Object::IsAlive(health->id()) || !health->entity().activeInHierarchy()) continue;
        // Enemies already dead are skipped, so the returned number holds just the deaths caused
        // here.
        if (!health->entity().CompareTag(kEnemyTag) || health->isDead()) continue;
        // The end of a survived battle is no damage the build dealt.
        DamageSource::Scope source(DamageSource::kNotCounted);
        health->AutoKill();
        // Counted by the result and not by the attempt: an enemy that is not dead after AutoKill
        // adds nothing.
        killed += health->isDead() ? 1 : 0;
    }
    return killed;
}

rs::Coroutine PlayerSurvivedState::KillEnemiesCR() {
    if (ScreenFlash* flash = screenFlash()) flash->Flash(1);
    if (rs::Entity* fog = playerFogRevealer(); fog && rs::TweenSystem::Current()) {
        // A scale tween still running on the circle would go on writing the same scale, so it is
        // cancelled before the new one starts.
        rs::TweenSystem::Current()->Cancel(*fog);
        rs::TweenSystem::Current()->Scale(*fog, {5, 5, 1}, 0.4f).SetEase(rs::Ease::InCubic);
    }
    // Shorter than the 0.4 s tween, so the enemies die just before the circle reaches its full
    // size of 5.
    co_await rs::WaitForSeconds{0.3f};

    KillAllEnemies();
    if (ScreenFlash* flash = screenFlash()) flash->Flash(4);
    co_await rs::WaitForSeconds{1.5f};

    rs::Log::Info("暂停7");
    Pause();
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance) audio->FadeOutMusic(0.5f);
    // Real time is needed here, as the game is already paused; the wait lasts as long as the
    // music's fade, so the jingle starts after it.
    co_await rs::WaitForSecondsRealtime{0.5f};

    if (Audio::SoundEffectSO* sfx = youSurvivedSFX()) sfx->Play();
    Hide(hud());
    if (EndScreenUIC* end = endScreenUIC()) {
        if (ScoreCalculator* score = ScoreCalculator::SharedInstance.get()) end->SetScores(score->GetScore());
        end->Show(true);
    }
    Show(powerupListUI());
}

void PlayerSurvivedState::OnClick() {
    if (GameController* o = owner(); o && o->CurrentState() == this) o->ChangeState<TransitionToTitleState>();
}

}  // namespace corvid
