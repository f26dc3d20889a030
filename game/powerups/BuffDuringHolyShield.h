#pragma once
// While the holy shield is up the player reloads and runs faster: the buff comes with the shield and goes with
// the hit it absorbs.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace corvid {
namespace Player {
class PreventDamage;
class StatsHolder;
}  // namespace Player

class BuffDuringHolyShield : public rs::Component {
public:
    float reloadRateMulti = 0.3f;
    float movespeedMulti = 0.15f;
    Player::StatsHolder* stats = nullptr;
    rs::Ref<Player::PreventDamage> holyShield;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Activate();
    void Deactivate();
    bool _active = false;
};

}  // namespace corvid
