#pragma once
// Shows a marker image (a frame, an arrow) while its widget holds the selection.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"

namespace rs {
class Image;
}

namespace corvid::UI {

class SelectorImage : public rs::Component, public rs::ISelectHandler, public rs::IDeselectHandler {
public:
    /// The marker (scene-set).
    rs::Ref<rs::Image> img;

    void OnSelect() override;
    void OnDeselect() override;
};

}  // namespace corvid::UI
