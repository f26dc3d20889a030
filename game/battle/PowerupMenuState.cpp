/*
 * Runs a level-up from banner to offer to close while the game is paused, so its waits use real
 * time. PlayLevelUpAnimationCR opens the offer and EndLevelUpAnimationCR closes it and returns to
 * the battle; their handles show which one is running. A confirmed choice, a close request and an
 * empty offer all pass through StartClosing. _choosing is true just while a confirm may be
 * accepted.
 */
#include "game/battle/PowerupMenuState.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/render/Animator.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "game/audio/SoundEffectSO.h"
#include "game/effects/ScreenFlash.h"
#include "game/powerups/Powerup.h"
#include "game/powerups/PowerupGenerator.h"
#include "game/ui/Panel.h"
#include "game/ui/PowerupMenu.h"

namespace corvid {
namespace {
const rs::Reflect<PowerupMenuState> kPowerupMenuState = rs::Reflect<PowerupMenuState>("PowerupMenuState")
                                                            .Method("OnReroll", &PowerupMenuState::OnReroll)
                                                            .Method("RfSkill", &PowerupMenuState::RfSkill)
                                                            .Method("SetUpUIHide", &PowerupMenuState::SetUpUIHide);

}  // namespace

void PowerupMenuState::Enter() {
    GameState::Enter();
    rs::Log::Info("暂停8");
    Pause();
    _choosing = false;
    // Routines left from an earlier level-up are stopped, so that they cannot show or close this
    // one's menu.
    StopCoroutine(_opening);
    StopCoroutine(_closing);
    _opening = StartCoroutine(PlayLevelUpAnimationCR());
    SetLowPassFilter(true);
}

void PowerupMenuState::Exit() {
    GameState::Exit();
    // Stops an opening still in progress, or its offer would appear after the state was left.
    StopCoroutine(_opening);
    UnPause();
    SetLowPassFilter(false);
}

rs::Coroutine PowerupMenuState::PlayLevelUpAnimationCR() {
    if (ScreenFlash* flash = screenFlash()) flash->Flash(1);
    if (rs::Animator* banner = levelupAnimator()) banner->SetTrigger("Start");
    // The 0.7 s equals the two waits before the offer, 0.6 s and 0.1 s.
    ScaleVision({2, 2, 1}, 0.7f, rs::Ease::OutBack, true);
    co_await rs::WaitForSecondsRealtime{kBannerSeconds};

    if (ScreenFlash* flash = screenFlash()) flash->Flash(1);
    if (Audio::SoundEffectSO* sfx = powerupMenuSFX()) sfx->Play();
    co_await rs::WaitForSecondsRealtime{kSoundToOfferSeconds};

    GeneratePowerups();
    // Cleared before StartClosing, which stops whatever _opening holds; otherwise this routine
    // would be stopping itself.
    _opening = {};
    if (powerupChoices.empty()) {
        // Nothing left that can be offered: the level-up passes without a choice instead of showing an empty
        // menu that nothing can close.
        rs::Log::Info("A level-up with no powerup left to offer closes by itself");
        StartClosing();
        co_return;
    }
    Show(powerupMenuPanel());
    if (UI::PowerupMenu* menu = powerupMenu()) menu->ConfirmEvent.AddListener(this, &PowerupMenuState::OnConfirm);
    else
        rs::Log::Warning("\"" + entity().Path() +
                         "\": the GameController has no powerupMenu, so no powerup can be chosen");
    SetRerollActive(PowerupSystem::PowerupGenerator::CanReroll);
    _choosing = true;
}

void PowerupMenuState::Awake() {
    GameState::Awake();
    powerupChoices.reserve(kChoices);
}

void PowerupMenuState::GeneratePowerups() {
    PowerupSystem::PowerupGenerator* generator = powerupGenerator();
    if (!generator) {
        rs::Log::Warning("\"" + entity().Path() +
                         "\": the GameController has no powerupGenerator, so nothing is offered");
        // An empty offer makes the opening routine close the level-up by itself.
        powerupChoices.clear();
        return;
    }
    // The roll writes into the same vector each time, using the room reserved in Awake.
    generator->RollInto(kChoices, generator->powerupPool, powerupChoices);
    UI::PowerupMenu* menu = powerupMenu();
    if (!menu) return;
    // Fewer powerups than choices: the remaining choices keep what they showed before.
    for (std::size_t i = 0; i < powerupChoices.size(); ++i) menu->SetData(static_cast<int>(i), powerupChoices[i]);
}

void PowerupMenuState::OnReroll() {
    rs::Log::Info("刷新技能列表");
    GeneratePowerups();
    SetRerollActive(false);
    // The reroll button has just been hidden and may have held the gamepad's selection, so the
    // panel's default takes over.
    if (UI::Panel* panel = powerupMenuPanel(); panel && panel->gamepadDefaultSelectable) panel->SelectDefault();
}

void PowerupMenuState::RfSkill() { OnReroll(); }

void PowerupMenuState::SetUpUIHide() { StartClosing(); }

void PowerupMenuState::OnConfirm(UI::PowerupMenu*, PowerupSystem::Powerup* powerup) {
    if (!_choosing) return;  // a second confirm in the same frame, or one raised before the offer was shown
    if (std::find(powerupChoices.begin(), powerupChoices.end(), powerup) == powerupChoices.end()) {
        // A choice left over from an earlier level-up (this roll came back short): it is not on offer.
        rs::Log::Warning("\"" + entity().Path() + "\": the level-up choice confirmed is not on offer; pick another");
        return;
    }
    rs::Log::Info("获取激励奖励的技能成功");
    // Closing starts before the powerup is applied: it clears _choosing, which blocks a further
    // confirm, and it needs this state to be current, which may no longer hold if the powerup
    // kills the player.
    StartClosing();
    if (rs::Entity* target = player()) powerup->ApplyAndNotify(*target);
    // A powerup that is not repeatable leaves the pool, so later rolls cannot offer it again.
    if (!powerup->isRepeatable) {
        if (PowerupSystem::PowerupGenerator* generator = powerupGenerator()) generator->RemoveFromPool(powerup);
    }
}

// Does nothing when a close is already running or this state is not current, so repeated requests
// are harmless. A request during the banner also stops the opening, and the offer does not appear.
void PowerupMenuState::StartClosing() {
    if (IsRunning(_closing) || !owner() || owner()->CurrentState() != this) return;
    StopCoroutine(_opening);
    _choosing = false;
    _closing = StartCoroutine(EndLevelUpAnimationCR());
}

rs::Coroutine PowerupMenuState::EndLevelUpAnimationCR() {
    if (rs::Animator* banner = levelupAnimator()) banner->SetTrigger("End");
    ScaleVision({1, 1, 1}, 0.5f, rs::Ease::OutCubic, true);
    if (UI::PowerupMenu* menu = powerupMenu()) menu->ConfirmEvent.RemoveListener(this, &PowerupMenuState::OnConfirm);
    SetRerollActive(false);
    Hide(powerupMenuPanel());
    co_await rs::WaitForSecondsRealtime{kCloseSeconds};
    // Cleared before leaving, because the next Enter stops whatever _closing still holds.
    _closing = {};
    ReturnToBattle();
}

void PowerupMenuState::SetRerollActive(bool active) const {
    if (rs::Button* reroll = powerupRerollButton()) reroll->entity().SetActive(active);
}

}  // namespace corvid
