#pragma once
// Receives the host's messages on the bridge entity "AndroidCustomAPI". Each one is checked before it changes
// anything: a reward confirmation is taken only with the flag the game asked for and only while a request
// waits for it, so a repeated or late answer grants nothing more; anything else is logged and dropped.
#include <string>

#include "engine/core/Component.h"

class AndroidCustomAPI : public rs::Component {
public:
    /// The name the host addresses its messages to.
    static inline const std::string kEntityName = "AndroidCustomAPI";

    /// A rewarded video ended with its reward: confirms the waiting request.
    void OnReward(const std::string& flag);
    /// A rewarded video ended without a reward; the request times out.
    void OnFailure(const std::string& flag);
    /// The host reports an ad kind; nothing to do.
    void OnRewardCall(const std::string& adType);
    /// The host checks that messages arrive.
    void OnTestCall(const std::string& text);
};
