/*
 * Takes the host's answers and passes on the one that matters: OnReward stores an accepted flag in
 * AdLib::AndroidWidSuccess. The other three methods change no game state.
 */
#include "game/mobile/AndroidCustomAPI.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "game/mobile/AdLib.h"

namespace {
// The host reaches these methods by their registered names, so renaming one here cuts off its
// message.
const rs::Reflect<AndroidCustomAPI> kAndroidCustomAPI = rs::Reflect<AndroidCustomAPI>("AndroidCustomAPI")
                                                            .Method("OnReward", &AndroidCustomAPI::OnReward)
                                                            .Method("OnFailure", &AndroidCustomAPI::OnFailure)
                                                            .Method("OnRewardCall", &AndroidCustomAPI::OnRewardCall)
                                                            .Method("OnTestCall", &AndroidCustomAPI::OnTestCall);
}  // namespace

void AndroidCustomAPI::OnReward(const std::string& flag) {
    rs::Log::Info("激励回调成功，可发放奖励，param：" + flag);
    AdLib* ad = AdLib::Instance();
    if (flag != AdLib::kRewardFlag) {
        rs::Log::Warning("A reward confirmation with the flag \"" + flag + "\", which the game never sent, is dropped");
        return;
    }
    // There may be no AdLib among the loaded entities when an answer arrives. A repeat that comes
    // while the task still waits only writes the same value again.
    if (!ad || !ad->AwaitingConfirmation()) {
        rs::Log::Warning("A reward confirmation with no request waiting for it (repeated or late) is dropped");
        return;
    }
    ad->AndroidWidSuccess = flag;
}

// The waiting task and ClickNum are left as they are.
void AndroidCustomAPI::OnFailure(const std::string& flag) {
    rs::Log::Info("激励回调成功，不可发放奖励，param：" + flag);
}

void AndroidCustomAPI::OnRewardCall(const std::string&) {}

void AndroidCustomAPI::OnTestCall(const std::string&) { rs::Log::Info("succes testing"); }
