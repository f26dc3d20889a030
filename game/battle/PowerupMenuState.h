#pragma once
// The level-up screen, on every level gained: the game pauses, the banner and the circle of vision grow, and
// five powerups are offered. The one confirmed is applied to the player; 0.5 s of real time after the menu
// closes, the battle goes on (or ends, when the powerup cost the player's last hit point). With the reroll
// passive the offer can be rolled again once per level-up. The advertising bridge may reroll (RfSkill) or close
// the menu without a powerup (SetUpUIHide). When nothing at all is left to offer, the level-up passes by itself
// after its banner. Only a powerup of the current offer can be taken: a choice still showing an earlier offer
// (a roll that came back short) is refused.
#include <vector>

#include "engine/core/Coroutine.h"
#include "game/battle/GameState.h"

namespace corvid::UI {
template <class T>
class ToggleGroupMenu;
}

namespace corvid {

class PowerupMenuState : public GameState {
public:
    /// Choices on the menu.
    static constexpr int kChoices = 5;
    /// Real seconds from the banner to the offer, and from the close to the battle.
    static constexpr float kBannerSeconds = 0.6f;
    static constexpr float kSoundToOfferSeconds = 0.1f;
    static constexpr float kCloseSeconds = 0.5f;

    /// The powerups on offer (those of the last roll).
    std::vector<PowerupSystem::Powerup*> powerupChoices;

    /// Pauses, muffles the music and starts the opening (banner, then the offer).
    void Enter() override;
    /// Resumes and lifts the muffling.
    void Exit() override;

    /// Rolls five powerups from the main pool and writes them into the menu.
    void GeneratePowerups();
    /// Rolls again over the same pool and hides the reroll button: one reroll per level-up.
    void OnReroll();
    /// The reward of a rewarded video: a reroll.
    void RfSkill();
    /// Closes the menu without taking a powerup.
    void SetUpUIHide();
    /// The menu's choice was confirmed: closes the menu and applies it to the player. Only the first confirm of
    /// an opening counts.
    void OnConfirm(UI::ToggleGroupMenu<PowerupSystem::Powerup>* sender, PowerupSystem::Powerup* powerup);

    /// Whether the offer is on screen and waiting for a choice.
    bool isChoosing() const { return _choosing; }

protected:
    /// Makes room for the offer, so that no level-up of the night allocates it.
    void Awake() override;

private:
    rs::Coroutine PlayLevelUpAnimationCR();
    rs::Coroutine EndLevelUpAnimationCR();
    void StartClosing();
    void SetRerollActive(bool active) const;

    rs::CoroutineHandle _opening, _closing;
    bool _choosing = false;
};

}  // namespace corvid
