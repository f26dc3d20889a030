#pragma once
// The description area of the gallery's toggle menu: the choice's name, description and picture in the current
// language.
#include "engine/core/Ref.h"
#include "game/ui/DataUIBinding.h"
#include "game/ui/GalleryChoice.h"

namespace rs {
class Image;
class Text;
}  // namespace rs

namespace corvid::UI {

class GalleryChoiceDescription : public DataUIBinding<GalleryChoice> {
public:
    rs::Ref<rs::Text> nameTMP;
    rs::Ref<rs::Text> descriptionTMP;
    /// Optional.
    rs::Ref<rs::Image> iconImage;

    void Refresh() override;
};

}  // namespace corvid::UI
