#pragma once
// Each completed reload switches on an entity inside the behaviour's template (a burst that ends itself).
#include "engine/core/Ref.h"
#include "game/core/EventTrigger.h"

namespace corvid {

class Ammo;

class ActivateGameobjectOnReload : public Core::EventTrigger<> {
public:
    rs::Ref<rs::Entity> obj;
    rs::Ref<Ammo> ammo;

protected:
    void Prepare() override;
    /// The magazine's completed reload.
    rs::Event<>* TriggerEvent() override;
    void Trigger() override;
};

}  // namespace corvid
