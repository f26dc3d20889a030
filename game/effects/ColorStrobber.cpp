/*
 * Runs a coroutine from each enabling that writes the next colour to the graphic, waits in real
 * time and wraps round at the end of the list.
 */
#include "game/effects/ColorStrobber.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Graphic.h"

namespace corvid {
namespace {
const rs::Reflect<ColorStrobber> kColorStrobber = rs::Reflect<ColorStrobber>("ColorStrobber")
                                                      .Field("targetGraphic", &ColorStrobber::targetGraphic)
                                                      .Field("strobeColors", &ColorStrobber::strobeColors)
                                                      .Field("timeBetweenColors", &ColorStrobber::timeBetweenColors);
}  // namespace

void ColorStrobber::OnEnable() {
    if (!targetGraphic || strobeColors.empty()) return;
    _strobe = StartCoroutine(StrobeCR());
}

rs::Coroutine ColorStrobber::StrobeCR() {
    std::size_t next = 0;
    while (!strobeColors.empty()) {
        // The list is public and may change during a wait, so its size is checked on each pass:
        // cut from five colours to two with next at 3, it restarts at the first.
        if (next >= strobeColors.size()) next = 0;
        if (rs::Graphic* g = targetGraphic.get()) g->color = strobeColors[next];
        ++next;
        co_await rs::WaitForSecondsRealtime{timeBetweenColors};
    }
    _strobe = {};
}

}  // namespace corvid
