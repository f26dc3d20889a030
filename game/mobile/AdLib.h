#pragma once
// The rewarded videos of a scene: the buttons that offer one call the four requests below. A request asks the
// host for a video and opens a check task (CKAdLib) that waits up to 52 s of real time, under the message box,
// for the host's confirmation; the reward is granted once per confirmation and never without one. A request
// the host would not hear (another was made less than 1 s of game time ago, and under the box the game stands
// still) says at once that the reward cannot be had now, instead of waiting 52 s for nothing.
//
// Rewards: 1 unlocks a character or gun without points, 2 takes the level-up powerup that is selected, 3 gives
// an extra life (maximum and current health +1, at most `ExtLife` times), 5 rolls the level-up offer again.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/PowerupMenu.h"

namespace rs {
class Button;
class Entity;
}  // namespace rs
namespace corvid {
class PowerupMenuState;
}
class CKAdLib;

class AdLib : public rs::Component {
public:
    /// The flag every rewarded request carries and the host must confirm.
    static inline const std::string kRewardFlag = "UnC";
    /// Seconds of real time a request waits for the host, and after which a second press may replace it.
    static constexpr float kTimeoutSeconds = 52.0f;
    static constexpr float kRetrySeconds = 15.0f;

    /// The first AdLib among the loaded entities, found on first use and kept while it lives.
    static AdLib* Instance();

    /// The last reward flag the host confirmed; kRewardFlag while a confirmed reward is not yet granted.
    std::string AndroidWidSuccess;
    /// Extra lives still to be had by video in this battle.
    int ExtLife = 3;
    /// The HUD button that offers an extra life (scene-set; shown by the hearts at one or two hit points).
    rs::Ref<rs::Entity> GetExtHPBtn;
    /// Reward requests in progress; a request goes ahead only when it raises this to 1.
    int ClickNum = 0;
    /// The on-screen pause button (scene-set).
    rs::Ref<rs::Button> Pbtn;
    /// The on-screen skill button (scene-set; shown by a character passive that has a skill).
    rs::Ref<rs::Button> ShadowSkBtn;
    /// The battle's level-up state, which takes or rolls again its offer for rewards 2 and 5 (scene-set).
    rs::Ref<corvid::PowerupMenuState> levelUpState;

    /// Reward 1: a video to unlock `ub`, an entry of the character or gun menu (its VdUnlockWithPoints runs).
    void OnCallRVide(rs::Component* ub);
    /// Reward 2: a video to take the powerup selected on `pw`.
    void OnCallRVideoGetSkill(corvid::UI::PowerupMenu* pw);
    /// Reward 3: a video for an extra life.
    void OnCallRVideoGetHP();
    /// Reward 5: a video to roll the level-up offer again.
    void OnCallRVideoRfSkill();
    /// Ends the level-up menu without a powerup, then OnCp.
    void OnHideSkUI();
    /// Lets the game run again shortly: two watchdogs set the time scale to 1 after 0.5 s and 0.8 s of real time.
    void OnCp();
    /// No effect in this edition.
    void ShowDiyMsg(const std::string& s);

    /// Whether a request waits for the host's answer: its check task runs and has no confirmation yet. Only
    /// then is a confirmation from the host taken.
    bool AwaitingConfirmation() const;
    /// Grants the reward of a confirmed task. False when its target is gone (nothing is granted).
    bool Grant(CKAdLib& task);

protected:
    void OnDestroy() override;

private:
    void Request(const char* clickLog, int cType, rs::Component* ub, corvid::UI::PowerupMenu* pw);
    inline static rs::Ref<AdLib> s_instance;
};
