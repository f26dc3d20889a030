#pragma once
// The host application's stand-in on the desktop, so the rewarded videos can be played without a phone. It
// answers the game as the phone's host does: a rewarded video ("showVideoAd") plays for a few seconds and
// then confirms its reward with "OnReward" and the flag it was given; closing it early answers "OnFailure"
// and grants nothing. Interstitials and full-screen videos ("showLog", "showFullVideoAd") play for a moment
// and grant nothing. VideoScreen draws what plays and offers the close button.
#include <optional>
#include <string>

#include "engine/platform/HostBridge.h"

namespace mobile {

class DesktopHost : public rs::HostBridge {
public:
    enum class VideoKind { Rewarded, Interstitial, FullScreen };
    struct Video {
        VideoKind kind = VideoKind::Rewarded;
        std::string flag;
        float secondsLeft = 0;
    };

    /// Real seconds a rewarded video plays before it confirms, and an interstitial before it closes.
    float rewardedSeconds = 4.0f;
    float interstitialSeconds = 2.5f;
    /// What NetworkReachable answers (tests switch the network off).
    bool networkReachable = true;
    /// Videos started so far, by kind.
    int rewardedShown = 0;
    int interstitialsShown = 0;
    int fullScreenShown = 0;

    bool Create(const std::string& className, std::string* error) override;
    bool Created() const override { return _created; }
    bool Call(const std::string& method, std::span<const std::string> args, std::string* error) override;
    bool NetworkReachable() override { return networkReachable; }
    /// Plays the current video on; at its end a rewarded one confirms its reward.
    void Advance(float realSeconds) override;

    /// The video playing now, if any.
    const std::optional<Video>& playing() const { return _playing; }
    /// The player closes the video: a rewarded one answers that no reward was earned.
    void Close();

    /// The stand-in installed as the host of this process, or nullptr.
    static DesktopHost* Installed();

private:
    bool _created = false;
    std::optional<Video> _playing;
};

}  // namespace mobile
