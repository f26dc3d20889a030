#pragma once
// The player's hearts on the HUD: one full heart per hit point, then one empty heart per missing point, each a
// copy of its template made a child of this display, whose own layout arranges them. The scene binds
// OnHpChanged and OnMaxHPChanged to the player's Health events onHealthChange and onMaxHealthChange.
//
// At one or two hearts the rewarded-video button for an extra life (AdLib's GetExtHPBtn) is revealed while
// extra lives can still be had; it is never hidden here (the reward hides it).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rs {
class Entity;
}

namespace corvid::UI {

class HealthUI : public rs::Component {
public:
    /// Template of a full heart (scene-set).
    rs::Ref<rs::Entity> heartPrefab;
    /// Template of an empty heart (scene-set).
    rs::Ref<rs::Entity> emptyHeartPrefab;
    /// The hearts shown now, full ones first.
    std::vector<rs::Ref<rs::Entity>> hearts;
    /// Last known hit points and maximum; 0 until the first health events arrive.
    int hp = 0;
    int mhp = 0;

    /// Stores the hit points and redraws.
    void OnHpChanged(int value);
    /// Stores the maximum and redraws.
    void OnMaxHPChanged(int value);

    /// Replaces the hearts by `hp` full ones and (`mhp` - `hp`) empty ones; with more hit points than the
    /// maximum, only the full ones.
    void Redraw();

protected:
    void Start() override;

private:
    void AddHearts(const rs::Ref<rs::Entity>& prefab, int count);
};

}  // namespace corvid::UI
