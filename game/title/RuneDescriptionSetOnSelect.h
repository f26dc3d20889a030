#pragma once
// Shows a rune in the description area when its widget receives the selection (the pointer presses it, or the
// gamepad's focus lands on it).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"

namespace corvid::RuneSystem {

class RuneIcon;
class RuneDescription;

class RuneDescriptionSetOnSelect : public rs::Component, public rs::ISelectHandler, public rs::IPointerEnterHandler {
public:
    rs::Ref<RuneIcon> runeIcon;
    rs::Ref<RuneDescription> runeDescription;

    void OnSelect() override;
    /// The pointer over a rune previews it too, so a mouse player reads before pressing.
    void OnPointerEnter(rs::PointerEventData& data) override;
};

}  // namespace corvid::RuneSystem
