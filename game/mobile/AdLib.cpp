/*
 * Carries a rewarded video from the button press to its reward. The OnCall methods pass a kind and
 * a target to Request, which asks the host through AndroidAdLib and opens a CKAdLib task holding
 * both. AndroidCustomAPI::OnReward writes AndroidWidSuccess only while AwaitingConfirmation holds,
 * and Grant pays out by the task's kind and clears that flag. ClickNum admits one request at a
 * time.
 */
#include "game/mobile/AdLib.h"

#include <sstream>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/HostBridge.h"
#include "engine/ui/Button.h"
#include "game/battle/PowerupMenuState.h"
#include "game/mobile/AndroidAdLib.h"
#include "game/mobile/CKAdLib.h"
#include "game/mobile/LoadedLookup.h"
#include "game/mobile/MsgLib.h"
#include "game/mobile/Wrun.h"
#include "game/player/PlayerCollider.h"
#include "game/shared/Health.h"

namespace {
const rs::Reflect<AdLib> kAdLib = rs::Reflect<AdLib>("AdLib")
                                      .Field("ExtLife", &AdLib::ExtLife)
                                      .Field("GetExtHPBtn", &AdLib::GetExtHPBtn)
                                      .Field("Pbtn", &AdLib::Pbtn)
                                      .Field("ShadowSkBtn", &AdLib::ShadowSkBtn)
                                      .Field("levelUpState", &AdLib::levelUpState)
                                      .Method("OnCallRVide", &AdLib::OnCallRVide)
                                      .Method("OnCallRVideoGetSkill", &AdLib::OnCallRVideoGetSkill)
                                      .Method("OnCallRVideoGetHP", &AdLib::OnCallRVideoGetHP)
                                      .Method("OnCallRVideoRfSkill", &AdLib::OnCallRVideoRfSkill)
                                      .Method("OnHideSkUI", &AdLib::OnHideSkUI)
                                      .Method("OnCp", &AdLib::OnCp)
                                      .Method("ShowDiyMsg", &AdLib::ShowDiyMsg);

void ShowMessage(const std::string& text) {
    if (MsgLib* box = MsgLib::Instance()) box->ShowDiyMsg(text);
}

/// The player's health, reached through the player's collider.
Health* PlayerHealth() {
    corvid::Player::PlayerCollider* collider = mobile::FindLoaded<corvid::Player::PlayerCollider>();
    return collider ? collider->health.get() : nullptr;
}
}  // namespace

// A failed search stores null, so the next call searches again.
AdLib* AdLib::Instance() {
    if (AdLib* cached = s_instance.get()) return cached;
    AdLib* found = mobile::FindLoaded<AdLib>();
    s_instance = found;
    return found;
}

void AdLib::OnDestroy() {
    // The test keeps a second AdLib from clearing the cached first one when it is destroyed.
    if (s_instance.get() == this) s_instance = nullptr;
}

// The number chooses the case in Grant. Kinds 1 and 2 carry their target with them; 3 and 5 look
// theirs up when the reward is granted.
void AdLib::OnCallRVide(rs::Component* ub) { Request("点击了视频解锁", 1, ub, nullptr); }
void AdLib::OnCallRVideoGetSkill(corvid::UI::PowerupMenu* pw) { Request("点击了视频解锁技能", 2, nullptr, pw); }
void AdLib::OnCallRVideoGetHP() { Request("点击了视频获得额外的生命", 3, nullptr, nullptr); }
void AdLib::OnCallRVideoRfSkill() { Request("点击了视频刷新技能", 5, nullptr, nullptr); }

void AdLib::Request(const char* clickLog, int cType, rs::Component* ub, corvid::UI::PowerupMenu* pw) {
    rs::Log::Info(clickLog);
    // Comes before the count, so a press without network does not use up the request. With no host
    // installed the check is skipped.
    if (rs::HostBridge* host = rs::HostBridge::Current(); host && !host->NetworkReachable()) {
        ShowMessage(MsgLib::kNoNetwork);
        return;
    }
    // Refused presses count too: the first raises 0 to 1 and goes on, the next raises 1 to 2 and
    // returns without a message.
    ClickNum += 1;
    if (ClickNum > 1) return;
    AndroidAdLib* bridge = AndroidAdLib::Instance();
    if (bridge && !bridge->canShowR) {
        // The host was asked for a video less than 1 s of game time ago (and the game may stand still since):
        // this request would not reach it, so no task waits for an answer that cannot come.
        ClickNum = 0;
        ShowMessage(MsgLib::kTimeout);
        return;
    }
    // A confirmation left over from an earlier request (one given up, or whose target was gone) never counts
    // for this one.
    AndroidWidSuccess.clear();
    if (bridge) {
        bridge->AdShowReward(kRewardFlag);
    } else {
        rs::Log::Warning("AdLib: no bridge to the host; the video cannot be asked for");
    }
    // Reached even when no bridge was found, so a task is opened in that case too.
    CKAdLib::DestroyCurrent();
    std::ostringstream name;
    name << "TmpCkTask_" << rs::Time::unscaledTime();
    rs::Entity* e = rs::Runtime::Current().CreateEntity(name.str());
    CKAdLib* task = e->AddComponent<CKAdLib>();
    // Target and kind are filled in before canCK and Current are set, since AwaitingConfirmation
    // goes by those two.
    task->ub = ub;
    task->pw = pw;
    task->cType = cType;
    task->canCK = true;
    CKAdLib::Current = task;
}

bool AdLib::AwaitingConfirmation() const {
    const CKAdLib* task = CKAdLib::Current.get();
    return task && task->canCK && !task->canData && !task->canDie;
}

// Each false return comes before anything is changed and leaves AndroidWidSuccess set; the next
// Request that goes ahead clears it. Each true return has cleared it.
bool AdLib::Grant(CKAdLib& task) {
    switch (task.cType) {
        case 1: {
            rs::Component* target = task.ub.get();
            const rs::TypeInfo* type = target ? rs::TypeRegistry::Of(*target) : nullptr;
            // The target is held as a plain Component, so its unlock method is found by its
            // registered name. A type that does not register VdUnlockWithPoints gets nothing.
            const rs::MethodInfo* unlock = type ? type->FindMethod("VdUnlockWithPoints") : nullptr;
            if (!unlock) return false;
            unlock->invoke(*target, rs::Value{});
            break;
        }
        case 2: {
            corvid::UI::PowerupMenu* menu = task.pw.get();
            if (!menu) return false;
            menu->OnConfirmClicked();
            break;
        }
        case 3: {
            Health* health = PlayerHealth();
            if (!health) return false;
            rs::Time::setTimeScale(1);
            health->SetMaxHP(health->maxHP() + 1);
            ExtLife -= 1;
            // With ExtLife at 3, the third grant brings it to 0 and hides the button whatever the
            // health. Before that, the button goes only when HP is above 2 after the raise.
            if (rs::Entity* button = GetExtHPBtn.get(); button && (ExtLife <= 0 || health->HP > 2)) {
                button->SetActive(false);
            }
            break;
        }
        // Returns on its own because this kind hides the message box, where the others show the
        // success text in it.
        case 5: {
            corvid::PowerupMenuState* state = levelUpState.get();
            if (!state) return false;
            state->RfSkill();
            AndroidWidSuccess.clear();
            if (MsgLib* box = MsgLib::Instance()) box->OnHide();
            return true;
        }
        default:
            rs::Log::Warning("AdLib: a confirmed reward of unknown kind " + std::to_string(task.cType) +
                             " is not granted");
            return false;
    }
    AndroidWidSuccess.clear();
    ShowMessage(MsgLib::kSuccess);
    return true;
}

// The watchdogs start even when the level-up state is gone, so the game still gets its time scale
// back.
void AdLib::OnHideSkUI() {
    if (corvid::PowerupMenuState* state = levelUpState.get()) state->SetUpUIHide();
    OnCp();
}

void AdLib::OnCp() {
    // Each delay has its own entity. The second acts 0.3 s after the first, so a time scale
    // changed in between is set to 1 again.
    for (float seconds : {0.5f, 0.8f}) {
        rs::Entity* dog = rs::Runtime::Current().CreateEntity("CkDog");
        dog->AddComponent<Wrun>()->dTime = seconds;
    }
}

// Stays registered, so the name still resolves; this file's own messages go through ShowMessage.
void AdLib::ShowDiyMsg(const std::string&) {}
