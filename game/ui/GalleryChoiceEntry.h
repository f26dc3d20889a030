#pragma once
// The binding on each toggle of the gallery's toggle menu: it only carries the choice of its toggle.
#include "game/ui/DataUIBinding.h"
#include "game/ui/GalleryChoice.h"

namespace corvid::UI {

class GalleryChoiceEntry : public DataUIBinding<GalleryChoice> {
public:
    /// Shows nothing: the toggle's own label and picture are set in the scene.
    void Refresh() override {}
};

}  // namespace corvid::UI
