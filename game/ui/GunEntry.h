#pragma once
// The binding on each toggle of the gun menu: it only carries the gun of its toggle.
#include "game/ui/DataUIBinding.h"
#include "game/weapons/GunData.h"

namespace corvid::UI {

class GunEntry : public DataUIBinding<GunData> {
public:
    /// Shows nothing: the toggle's own picture is set in the scene.
    void Refresh() override {}
};

}  // namespace corvid::UI
