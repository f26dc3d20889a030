/*
 * Holds at most one video in _playing and counts it down. Create must come first, then Call starts
 * a video, Advance runs its time down, and either Advance or Close ends it. A rewarded video posts
 * its answer to the AndroidCustomAPI entity, with the flag from the call.
 */
#include "game/mobile/DesktopHost.h"

#include "engine/core/Log.h"
#include "game/mobile/AndroidCustomAPI.h"

namespace mobile {
namespace {
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}
}  // namespace

DesktopHost* DesktopHost::Installed() {
    rs::HostBridge* host = rs::HostBridge::Current();
    // The installed bridge may wrap another, so the cast looks at the underlying host and gives
    // nullptr when that is of another kind.
    return host ? dynamic_cast<DesktopHost*>(host->Underlying()) : nullptr;
}

bool DesktopHost::Create(const std::string&, std::string*) {
    _created = true;
    return true;
}

bool DesktopHost::Call(const std::string& method, std::span<const std::string> args, std::string* error) {
    if (!_created) return Fail(error, "no host object");
    const std::string flag = args.empty() ? std::string() : args.front();
    if (method == "showVideoAd" && args.size() == 1) {
        if (_playing) return Fail(error, "a video is already playing");
        _playing = Video{VideoKind::Rewarded, flag, rewardedSeconds};
        ++rewardedShown;
        return true;
    }
    if ((method == "showFullVideoAd" && args.size() == 1) || (method == "showLog" && args.empty())) {
        if (_playing) return Fail(error, "a video is already playing");
        const bool full = method == "showFullVideoAd";
        _playing = Video{full ? VideoKind::FullScreen : VideoKind::Interstitial, flag, interstitialSeconds};
        // The conditional picks the counter itself, so the increment lands on the member.
        ++(full ? fullScreenShown : interstitialsShown);
        return true;
    }
    return Fail(error, "the host has no method " + method + " with " + std::to_string(args.size()) + " arguments");
}

void DesktopHost::Advance(float realSeconds) {
    if (!_playing) return;
    // With 4 seconds and steps of 0.5, the eighth step reaches 0 and ends the video.
    _playing->secondsLeft -= realSeconds;
    if (_playing->secondsLeft > 0) return;
    // Posted before the reset, which destroys the flag being sent.
    if (_playing->kind == VideoKind::Rewarded) Post({AndroidCustomAPI::kEntityName, "OnReward", _playing->flag});
    _playing.reset();
}

void DesktopHost::Close() {
    if (!_playing) return;
    if (_playing->kind == VideoKind::Rewarded) Post({AndroidCustomAPI::kEntityName, "OnFailure", _playing->flag});
    _playing.reset();
}

}  // namespace mobile
