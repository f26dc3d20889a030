#pragma once
// The rune tree's description area: the rune under the pointer or the gamepad's focus, with its price per level,
// name and description in the current language.
#include "engine/core/Ref.h"
#include "game/progression/RuneData.h"
#include "game/ui/DataUIBinding.h"

namespace rs {
class Image;
class Text;
}  // namespace rs

namespace corvid::RuneSystem {

class RuneDescription : public UI::DataUIBinding<RuneData> {
public:
    rs::Ref<rs::Image> iconImage;
    rs::Ref<rs::Text> costTMP;
    rs::Ref<rs::Text> nameTMP;
    rs::Ref<rs::Text> descriptionTMP;

    void Refresh() override;
};

}  // namespace corvid::RuneSystem
