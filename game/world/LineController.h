#pragma once
// Keeps a line (a laser) strung between entities: one point per target, set to the target's world position every
// frame.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace rs {
class LineRenderer;
}

namespace corvid {

class LineController : public rs::Component {
public:
    /// The line drawn (template-set).
    rs::Ref<rs::LineRenderer> lineRenderer;
    /// One line point per target, in order (template-set).
    std::vector<rs::Ref<rs::Entity>> targets;

protected:
    /// Gives the line one point per target.
    void Start() override;

private:
    void Update() override;
};

}  // namespace corvid
