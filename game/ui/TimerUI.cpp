#include "game/ui/TimerUI.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Text.h"
#include "game/battle/GameTimer.h"

namespace corvid::UI {

const rs::Reflect<TimerUI> kTimerUI = rs::Reflect<TimerUI>("TimerUI").Field("TimerTMP", &TimerUI::TimerTMP);

void TimerUI::Start() {
    gameTimer = GameTimer::SharedInstance;
    if (!gameTimer) rs::Log::Warning("TimerUI on \"" + entity().name() + "\": the scene has no GameTimer");
}

void TimerUI::Update() {
    const GameTimer* timer = gameTimer.get();
    rs::Text* label = TimerTMP.get();
    if (!timer || !label) return;
    // The text shows whole seconds (a time past the limit reads 00:00), so it changes only with them.
    const float left = timer->timeLimit - timer->timer;
    const long seconds = left > 0 ? static_cast<long>(std::floor(left)) : 0;
    if (seconds == _shownSeconds) return;
    _shownSeconds = seconds;
    label->SetText(timer->TimeRemainingToString());
}

}  // namespace corvid::UI
