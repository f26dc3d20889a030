/*
 * Sends the game's video requests to the host by method name. Start makes the host object and
 * keeps the host in adLib; until that succeeds, CallHost returns without calling. The two
 * throttled requests lower their flag and leave it to RearmCR to raise it again, and
 * AdLib::Request reads canShowR beforehand to learn whether a request would pass.
 */
#include "game/mobile/AndroidAdLib.h"

#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Reflect.h"
#include "engine/platform/HostBridge.h"
#include "game/mobile/LoadedLookup.h"

namespace {
// No operations are registered: the host's messages reach the bridge entity by name, and only
// AndroidCustomAPI's four should answer there.
const rs::Reflect<AndroidAdLib> kAndroidAdLib =
    rs::Reflect<AndroidAdLib>("AndroidAdLib").Field("hostClass", &AndroidAdLib::hostClass);
}  // namespace

AndroidAdLib* AndroidAdLib::Instance() {
    if (AndroidAdLib* cached = s_instance.get()) return cached;
    AndroidAdLib* found = mobile::FindLoaded<AndroidAdLib>();
    s_instance = found;
    return found;
}

void AndroidAdLib::Awake() { rs::Runtime::Current().DontDestroyOnLoad(entity()); }

void AndroidAdLib::Start() {
    rs::HostBridge* host = rs::HostBridge::Current();
    // This text is logged when no host is installed; otherwise Create is handed the string for its
    // own error.
    std::string error = "no host application";
    if (host && host->Create(hostClass, &error)) {
        adLib = host;
        rs::Log::Info("安卓2.0sdk反射成功");
    } else {
        adLib = nullptr;
        rs::Log::Info("安卓2.0sdk反射异常：" + error);
    }
}

void AndroidAdLib::OnDestroy() {
    if (s_instance.get() == this) s_instance = nullptr;
}

// A null arg gives an empty argument list, while an empty string is still passed as one argument.
void AndroidAdLib::CallHost(const std::string& method, const std::string* arg) {
    // The host may have gone (a test's, a closing app): never call one that is no longer installed.
    if (!adLib || adLib != rs::HostBridge::Current()) return;
    std::vector<std::string> args;
    if (arg) args.push_back(*arg);
    std::string error;
    if (!adLib->Call(method, args, &error)) rs::Log::Warning("The host could not " + method + ": " + error);
}

void AndroidAdLib::AdShowReward(const std::string& flag) {
    if (!canShowR) return;
    // Lowered before the host is tested, so the throttle runs without a host too.
    canShowR = false;
    StartCoroutine(RearmCR(&canShowR));
    if (!adLib) return;
    rs::Log::Info("调了激励视频，传入参数是" + flag);
    CallHost("showVideoAd", &flag);
}

void AndroidAdLib::showFullVideoAd(const std::string& flag) {
    rs::Log::Info("调了全屏视频，传入参数是" + flag);
    CallHost("showFullVideoAd", &flag);
}

void AndroidAdLib::AdShowFailed() {
    if (!canShowI) return;
    canShowI = false;
    StartCoroutine(RearmCR(&canShowI));
    if (!adLib) return;
    rs::Log::Info("调了插屏");
    CallHost("showLog", nullptr);
}

// The pointer leads to canShowR or canShowI of this component, which must outlive the wait. A
// request at 10.0 s of game time lowers the flag, one at 10.6 s is dropped, and from about 11.0 s
// the next passes.
rs::Coroutine AndroidAdLib::RearmCR(bool* flag) {
    co_await rs::WaitForSeconds{1.0f};
    *flag = true;
}
