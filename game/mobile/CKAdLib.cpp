/*
 * Polls AdLib's fields frame by frame and carries a request to one of two ends, a grant or a
 * timeout. The success flag sets canData, a completed grant or the timeout sets canDie, and canDie
 * clears ClickNum and destroys the entity. MsgLib can cut this short through DestroyCurrent.
 */
#include "game/mobile/CKAdLib.h"

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/mobile/AdLib.h"
#include "game/mobile/MsgLib.h"

void CKAdLib::DestroyCurrent() {
    if (CKAdLib* task = Current.get()) {
        // Disarmed before the destruction, so an Update that still arrives does nothing.
        task->canCK = false;
        rs::Destroy(&task->entity());
    }
    Current = nullptr;
}

void CKAdLib::Start() {
    if (MsgLib* box = MsgLib::Instance()) box->ShowDiyMsg(MsgLib::kWaiting);
}

void CKAdLib::Update() {
    if (!canCK) return;
    AdLib* ad = AdLib::Instance();
    if (a < AdLib::kTimeoutSeconds) {
        if (a > AdLib::kRetrySeconds && !isRuned) {
            isRuned = true;
            if (ad) ad->ClickNum = 0;
        }
        if (ad && ad->AndroidWidSuccess == AdLib::kRewardFlag) canData = true;
    }
    if (canData) {
        // A confirmed reward whose target is gone waits here until the box is closed or a new request comes.
        if (ad && ad->Grant(*this)) canDie = true;
    } else if (a > AdLib::kTimeoutSeconds) {
        if (MsgLib* box = MsgLib::Instance()) box->ShowDiyMsg(MsgLib::kTimeout);
        canDie = true;
    }
    if (canDie) {
        canCK = false;
        if (ad) ad->ClickNum = 0;
        // Current may already name a newer task, which must keep its place.
        if (Current.get() == this) Current = nullptr;
        rs::Destroy(&entity());
        return;
    }
    a += rs::Time::unscaledDeltaTime();
}

void CKAdLib::OnDestroy() {
    if (Current.get() == this) Current = nullptr;
}
