#pragma once
// A devil deal was touched: the game pauses and three strong powerups with a price are offered from the
// devil-deal pool. A deal confirmed is applied and the battle goes on at once (or ends, when the price was the
// player's last hit point); leaving changes nothing.
#include <vector>

#include "game/battle/GameState.h"

namespace corvid::UI {
template <class T>
class ToggleGroupMenu;
}

namespace corvid {

class DevilDealState : public GameState {
public:
    /// Choices on the menu.
    static constexpr int kChoices = 3;

    /// The deals on offer.
    std::vector<PowerupSystem::Powerup*> powerupChoices;

    /// Pauses, rolls the offer, shows the menu, listens to its confirm and leave buttons, muffles the music.
    void Enter() override;
    /// Resumes, hides the menu, stops listening, lifts the muffling.
    void Exit() override;

    /// Applies the deal to the player (out of the devil-deal pool unless repeatable), then back to the battle.
    void OnConfirm(UI::ToggleGroupMenu<PowerupSystem::Powerup>* sender, PowerupSystem::Powerup* powerup);
    /// Back to combat without a deal.
    void OnLeave();

protected:
    /// Makes room for the offer, so that no deal of the night allocates it.
    void Awake() override;
};

}  // namespace corvid
