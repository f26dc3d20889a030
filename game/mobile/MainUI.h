#pragma once
// Sets up the bridge to the host in a scene: on creation, unless a bridge already exists, the bridge template
// `CN_AD` is copied, named "AndroidCustomAPI" (the host addresses its messages to it), put at the top level and
// kept across loads. Its buttons may also ask for interstitials.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rs {
class Entity;
}

class MainUI : public rs::Component {
public:
    /// Bridge templates: `CN_AD` carries AndroidAdLib and AndroidCustomAPI; the other two are not used.
    rs::Ref<rs::Entity> CN_AD;
    rs::Ref<rs::Entity> GP_AD;
    rs::Ref<rs::Entity> iOS_AD;

    /// Asks for an interstitial.
    void OnIAd();
    /// Sets the time scale to 1, then asks for an interstitial.
    void OnFAd();
    /// No effect.
    void Wrun();
    void Wrun2();

protected:
    void Awake() override;
};
