#pragma once
// Shows the panel on its entity for a while, once, on its own: a banner that appears `startTime` seconds of real
// time after the scene starts and goes away `duration` seconds later.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace corvid::UI {

class Panel;

class AutoShowPanel : public rs::Component {
public:
    /// Seconds of real time before the panel shows.
    float startTime = 0;
    /// Seconds of real time the panel stays shown.
    float duration = 1;

protected:
    void Start() override;

private:
    rs::Coroutine ShowCR();
};

}  // namespace corvid::UI
