/*
 * Plays the chest screen as a timed sequence and passes its button clicks on. The caller sets the
 * powerup first, then calls Show, which starts the WaitToChestOpen coroutine and binds the
 * buttons; Hide stops the sequence and undoes both. `_hasPowerup` is the state they share: it
 * decides which panels appear and whether a take click is passed on. Scene references are checked
 * before use, so a screen lacking one of its parts still runs through the remaining steps.
 */
#include "game/battle/ChestUIController.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SoundEffectSO.h"
#include "game/effects/ScreenFlash.h"
#include "game/powerups/Powerup.h"
#include "game/ui/Panel.h"
#include "game/ui/PowerupProperties.h"
#include "game/ui/PowerupWidget.h"
#include "game/ui/TapGuard.h"

namespace corvid {
namespace {
const rs::Reflect<ChestUIController> kChestUIController =
    rs::Reflect<ChestUIController>("ChestUIController")
        .Field("coinParticles", &ChestUIController::coinParticles)
        .Field("chestRenderer", &ChestUIController::chestRenderer)
        .Field("chestAnimator", &ChestUIController::chestAnimator)
        .Field("powerupWidget", &ChestUIController::powerupWidget)
        .Field("powerupIconPanel", &ChestUIController::powerupIconPanel)
        .Field("powerupDescriptionPanel", &ChestUIController::powerupDescriptionPanel)
        .Field("takeButtonPanel", &ChestUIController::takeButtonPanel)
        .Field("leaveButtonPanel", &ChestUIController::leaveButtonPanel)
        .Field("takeButton", &ChestUIController::takeButton)
        .Field("leaveButton", &ChestUIController::leaveButton)
        .Field("screenFlash", &ChestUIController::screenFlash)
        .Field("chestLeadupSFX", &ChestUIController::chestLeadupSFX)
        .Field("chestOpenSFX", &ChestUIController::chestOpenSFX)
        .Field("chestOpenTiming", &ChestUIController::chestOpenTiming)
        .Method("OnTakeClick", &ChestUIController::OnTakeClick)
        .Method("OnLeaveClick", &ChestUIController::OnLeaveClick);

/// Local height the powerup's icon rises to out of the chest, in interface units, and how long it takes.
constexpr float kIconRise = 50;
constexpr float kIconRiseSeconds = 0.5f;

}  // namespace

void ChestUIController::SetToPowerup(PowerupSystem::Powerup* powerup) {
    // Kept apart from the widget, so an empty chest is recognised even when no widget is set.
    _hasPowerup = powerup != nullptr;
    if (powerupWidget) powerupWidget->SetProperties(UI::PowerupProperties(powerup));
}

void ChestUIController::Show() {
    if (chestRenderer) chestRenderer->SetEnabled(true);
    if (chestAnimator) chestAnimator->Play(kChestAnimation);
    // An opening still running from an earlier Show is stopped first; two at once would play the
    // sounds and reveal the panels twice.
    StopCoroutine(_opening);
    _opening = StartCoroutine(WaitToChestOpen());
    UI::TapGuard::OpenOn(&entity());
    if (takeButton) takeButton->onClick.AddListener(this, &ChestUIController::OnTakeClick);
    if (leaveButton) leaveButton->onClick.AddListener(this, &ChestUIController::OnLeaveClick);
}

// The waits add up: with chestOpenTiming at 1, the chest opens at about 1 s, the description
// follows at 1.1 s and the buttons at 2.1 s. They count real time because the chest state pauses
// the battle while this runs.
rs::Coroutine ChestUIController::WaitToChestOpen() {
    if (chestLeadupSFX) chestLeadupSFX->Play();
    co_await rs::WaitForSecondsRealtime{chestOpenTiming};

    if (chestOpenSFX) chestOpenSFX->Play();
    if (coinParticles) coinParticles->Play();
    if (UI::Panel* icon = powerupIconPanel.get(); icon && _hasPowerup) {
        icon->Show();
        if (auto* rect = icon->GetComponent<rs::RectTransform>()) {
            // The last chest left the icon at its raised height, so it goes back to the bottom
            // before rising again.
            rect->anchoredPosition = {0, 0};
            if (rs::TweenSystem* tweens = rs::TweenSystem::Current()) {
                auto rise =
                    rs::Delegate<void(float)>::BindLambda(rect, [rect](float y) { rect->anchoredPosition.y = y; });
                // OutBack carries the icon a little past 50 before it settles there. Time scale is
                // ignored so that the rise also plays while the battle is paused.
                tweens->Value(rect, 0, kIconRise, kIconRiseSeconds, rise)
                    .SetEase(rs::Ease::OutBack)
                    .SetIgnoreTimeScale();
            } else {
                // With no tween system the icon goes straight to the height at which the rise
                // would have ended.
                rect->anchoredPosition.y = kIconRise;
            }
        }
    }
    if (screenFlash) screenFlash->Flash(3);
    co_await rs::WaitForSecondsRealtime{0.1f};

    if (_hasPowerup) UI::Panel::ShowIfAny(powerupDescriptionPanel.get());
    co_await rs::WaitForSecondsRealtime{1.0f};

    if (_hasPowerup) UI::Panel::ShowIfAny(takeButtonPanel.get());
    // Shown for an empty chest too: the chest state waits for a click, and with nothing to take
    // this button is the only way out.
    UI::Panel::ShowIfAny(leaveButtonPanel.get());
    _opening = {};
}

void ChestUIController::Hide() {
    // Stopped before the panels are hidden; an opening left running would show them again after
    // its next wait, over the resumed battle.
    StopCoroutine(_opening);
    if (chestRenderer) chestRenderer->SetEnabled(false);
    UI::Panel::HideIfAny(powerupIconPanel.get());
    UI::Panel::HideIfAny(powerupDescriptionPanel.get());
    UI::Panel::HideIfAny(takeButtonPanel.get());
    UI::Panel::HideIfAny(leaveButtonPanel.get());
    if (takeButton) takeButton->onClick.RemoveListener(this, &ChestUIController::OnTakeClick);
    if (leaveButton) leaveButton->onClick.RemoveListener(this, &ChestUIController::OnLeaveClick);
}

void ChestUIController::OnTakeClick() {
    if (!_hasPowerup) return;  // an empty chest has nothing to take
    // The line names the subscribed handler; both texts are whole, so the line takes nothing from the heap.
    rs::Log::Info(TakeClickEvent.ListenerCount() > 0 ? "宝箱奖励的事件函数：OnTakeClick" : "宝箱奖励的事件函数：");
    TakeClickEvent.Invoke(this);
}

void ChestUIController::OnLeaveClick() { LeaveClickEvent.Invoke(this); }

// A screen disabled halfway through reveals nothing more; the sequence starts again only with the
// next Show.
void ChestUIController::OnDisable() { StopCoroutine(_opening); }

}  // namespace corvid
