#pragma once
// A rune's picture and purchased level in the rune tree.
#include "engine/core/Ref.h"
#include "game/progression/RuneData.h"
#include "game/ui/DataUIBinding.h"

namespace rs {
class Image;
class Text;
}  // namespace rs

namespace corvid::RuneSystem {

class RuneIcon : public UI::DataUIBinding<RuneData> {
public:
    rs::Ref<rs::Image> iconImage;
    rs::Ref<rs::Text> levelTMP;

    void Refresh() override;
};

}  // namespace corvid::RuneSystem
