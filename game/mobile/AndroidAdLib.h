#pragma once
// The game's end of the host bridge, on the bridge entity kept for the whole program: it makes the host's
// compatibility object before its first update and asks the host for rewarded, full-screen and interstitial
// videos. Rewarded and interstitial requests are throttled: after each, another of the same kind is dropped for
// 1 s of game time (so while the game is paused, until it runs again). Without a host object every call to the
// host is skipped; the requests are still throttled and logged.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"

namespace rs {
class HostBridge;
}

struct AndroidAdLibRunTime {
    /// The host whose object was made, or nullptr when making it failed (then every host call is skipped).
    rs::HostBridge* adLib = nullptr;
};

class AndroidAdLib : public rs::Component, public rs::RuntimeState<AndroidAdLibRunTime> {
public:
    /// The bridge of the program: the first one among the loaded entities, found on first use and kept.
    static AndroidAdLib* Instance();

    /// The host's compatibility class, a Java name (template-set).
    std::string hostClass = "com.runesiege.mobile.HostCompat";
    /// A rewarded video may be asked for; an interstitial may be asked for.
    bool canShowR = true;
    bool canShowI = true;

    /// Asks the host for a rewarded video with `flag` ("UnC" from the game) unless one was asked for less than
    /// 1 s of game time ago.
    void AdShowReward(const std::string& flag);
    /// Asks the host for a full-screen video (no throttle).
    void showFullVideoAd(const std::string& flag);
    /// Asks the host for an interstitial unless one was asked for less than 1 s of game time ago.
    void AdShowFailed();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    rs::Coroutine RearmCR(bool* flag);
    void CallHost(const std::string& method, const std::string* arg);
    inline static rs::Ref<AndroidAdLib> s_instance;
};
