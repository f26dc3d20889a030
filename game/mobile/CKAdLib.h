#pragma once
// The check task of one rewarded request, on an entity of its own ("TmpCkTask_<time>"): it shows the waiting
// message, then every frame, also while the game is paused, looks whether the host confirmed the reward. A
// confirmation grants the reward of `cType` (when its target still exists) and shows the success message;
// after 52 s of real time without one the timeout message is shown. After 15 s a new request may replace it.
// A finished task frees the request and removes its entity.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/PowerupMenu.h"

class CKAdLib : public rs::Component {
public:
    /// The task of the latest request, or none.
    static inline rs::Ref<CKAdLib> Current;

    /// Target of reward 1 (the entry that unlocks through VdUnlockWithPoints).
    rs::Ref<rs::Component> ub;
    /// Target of reward 2.
    rs::Ref<corvid::UI::PowerupMenu> pw;
    /// The task is armed.
    bool canCK = false;
    /// Reward kind: 1, 2, 3 or 5 (see AdLib).
    int cType = 0;
    /// Age of the task, seconds of real time.
    float a = 0;
    /// The host has confirmed the reward.
    bool canData = false;
    /// The task is finished and removes itself.
    bool canDie = false;
    /// The 15-second release of the request has happened.
    bool isRuned = false;

    /// Destroys the task of the latest request, if any.
    static void DestroyCurrent();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
