/*
 * Writes the points balance to a label, once at the start and then from each change event.
 */
#include "game/ui/PointsUI.h"

#include <string>

#include "engine/data/Reflect.h"
#include "engine/ui/Text.h"
#include "game/battle/PointsTracker.h"

namespace corvid::UI {

const rs::Reflect<PointsUI> kPointsUI =
    rs::Reflect<PointsUI>("PointsUI").Field("ptsTMP", &PointsUI::ptsTMP).Method("Refresh", &PointsUI::Refresh);

void PointsUI::Start() {
    Refresh(PointsTracker::pts());
    PointsTracker::PointsChangedEvent.AddListener(this, &PointsUI::OnPointsChanged);
}

void PointsUI::OnDestroy() { PointsTracker::PointsChangedEvent.RemoveListener(this, &PointsUI::OnPointsChanged); }

void PointsUI::Refresh(int pts) {
    // Without a label the call does nothing.
    if (rs::Text* label = ptsTMP.get()) label->SetText(std::to_string(pts));
}

// The new balance arrives with the event, so the tracker is not asked again.
void PointsUI::OnPointsChanged(const PointsTracker*, int pts) { Refresh(pts); }

}  // namespace corvid::UI
