/*
 * Runs one timed show and hide of the Panel on the same entity, started from Start and never
 * repeated.
 */
#include "game/ui/AutoShowPanel.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "game/ui/Panel.h"

namespace corvid::UI {

const rs::Reflect<AutoShowPanel> kAutoShowPanel = rs::Reflect<AutoShowPanel>("AutoShowPanel")
                                                      .Field("startTime", &AutoShowPanel::startTime)
                                                      .Field("duration", &AutoShowPanel::duration);

void AutoShowPanel::Start() {
    if (!GetComponent<Panel>()) {
        rs::Log::Error("AutoShowPanel on \"" + entity().name() + "\": the entity has no Panel");
        return;
    }
    StartCoroutine(ShowCR());
}

rs::Coroutine AutoShowPanel::ShowCR() {
    co_await rs::WaitForSecondsRealtime{startTime};
    // The panel is looked up again after each wait, since it may have been removed meanwhile. With
    // startTime 2 and duration 3 it shows at about 2 s and is told to hide at about 5 s.
    if (Panel* panel = GetComponent<Panel>()) panel->Show();
    co_await rs::WaitForSecondsRealtime{duration};
    if (Panel* panel = GetComponent<Panel>()) panel->Hide();
}

}  // namespace corvid::UI
