#pragma once
// The player's hearts on the HUD: one full heart per hit point, then one empty heart per missing point, each a
// copy of its template made a child of this display, whose own layout arranges them. The copies are kept and
// shown or hidden as the hit points change (a heal or a hit makes no entity); only a count of hearts never
// reached before makes new ones, a full and an empty heart per place, side by side. The scene binds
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
    /// The most hearts drawn, full and empty together.
    static constexpr int kMaxHearts = 100;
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

    /// Shows `hp` full hearts and (`mhp` - `hp`) empty ones and hides the rest; with more hit points than the
    /// maximum, only the full ones.
    void Redraw();

protected:
    void Awake() override;
    void Start() override;

private:
    /// One place in the row: its full heart and its empty heart (either may be missing without its template).
    struct Place {
        rs::Ref<rs::Entity> full, empty;
    };
    /// Makes places up to `count`.
    void MakePlaces(int count);

    std::vector<Place> _places;
};

}  // namespace corvid::UI
