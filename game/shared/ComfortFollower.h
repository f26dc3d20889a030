#pragma once
// A component that follows the player's comfort options as they change: it finds what the options change once,
// when it wakes (Collect), applies them on every activation, so that pooled copies follow them too, and again at
// once on every change of them until it is destroyed. A copy collects its own.
#include "engine/core/Component.h"
#include "engine/core/RuntimeState.h"

namespace corvid {

struct ComfortFollowerRunTime {
protected:
    bool _listening = false;
};

class ComfortFollower : public rs::Component, public rs::RuntimeState<ComfortFollowerRunTime> {
public:
    /// Applies the options now.
    virtual void Apply() = 0;

protected:
    /// Finds what the options change, before the first Apply.
    virtual void Collect() = 0;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace corvid
