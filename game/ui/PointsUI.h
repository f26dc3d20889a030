#pragma once
// The points balance on a label. It shows PointsTracker's balance before its first update and again every time
// the balance is written (PointsChangedEvent), without polling; it stops listening when destroyed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rs {
class Text;
}

namespace corvid {
class PointsTracker;
}

namespace corvid::UI {

class PointsUI : public rs::Component {
public:
    /// The label (scene-set).
    rs::Ref<rs::Text> ptsTMP;

    /// Shows `pts` as a plain decimal number.
    void Refresh(int pts);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnPointsChanged(const PointsTracker* sender, int pts);
};

}  // namespace corvid::UI
