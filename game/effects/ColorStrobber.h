#pragma once
// Strobes an interface graphic through a list of colours, one every `timeBetweenColors` seconds of real time
// (so it keeps strobing on paused menus), starting from the first each time it is enabled.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rs {
class Graphic;
}

namespace corvid {

class ColorStrobber : public rs::Component {
public:
    rs::Ref<rs::Graphic> targetGraphic;
    std::vector<rs::Color> strobeColors;
    /// Real-time seconds each colour is shown.
    float timeBetweenColors = 0.1f;

protected:
    void OnEnable() override;
    void OnDisable() override { StopCoroutine(_strobe); }

private:
    rs::Coroutine StrobeCR();

    rs::CoroutineHandle _strobe;
};

}  // namespace corvid
