#pragma once
// Shows another picture on an image while the pointer is over the widget.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UiSprite.h"

namespace rs {
class Image;
}

namespace corvid::UI {

class SpriteSwapOnPointerEnter : public rs::Component, public rs::IPointerEnterHandler, public rs::IPointerExitHandler {
public:
    rs::Ref<rs::Image> targetImage;
    /// The picture while the pointer is over the widget (a sprite of the atlas).
    const rs::UiSprite* mouseOverSprite = nullptr;

    void OnPointerEnter(rs::PointerEventData& data) override;
    void OnPointerExit(rs::PointerEventData& data) override;

protected:
    void Awake() override;

private:
    const rs::UiSprite* _originalSprite = nullptr;
};

}  // namespace corvid::UI
