#pragma once
// Each completed reload switches on an entity inside the behaviour's template (a burst that ends itself).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace corvid {

class Ammo;

class ActivateGameobjectOnReload : public rs::Component {
public:
    rs::Ref<rs::Entity> obj;
    rs::Ref<Ammo> ammo;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnReload();
};

}  // namespace corvid
