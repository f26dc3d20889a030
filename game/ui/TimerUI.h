#pragma once
// The time left in the battle on a label, "mm:ss" as the run timer writes it. It takes the battle's timer before
// its first update and follows it every frame; the text is made again only when the shown second changes, so a
// frame in which nothing visible changes costs no allocation.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rs {
class Text;
}

namespace corvid {
class GameTimer;
}

namespace corvid::UI {

class TimerUI : public rs::Component {
public:
    /// The label (scene-set).
    rs::Ref<rs::Text> TimerTMP;
    /// The battle's timer, GameTimer::SharedInstance, taken before the first update.
    rs::Ref<GameTimer> gameTimer;

protected:
    void Start() override;

private:
    void Update() override;
    /// The whole seconds left that the label shows; -1 before the first text.
    long _shownSeconds = -1;
};

}  // namespace corvid::UI
