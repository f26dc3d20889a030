#pragma once
#include "engine/core/Component.h"

namespace corvid {

/// Lets template events send an entity back to the pool: Disable() deactivates it.
class DisableAction : public rs::Component {
public:
    void Disable();
};

}  // namespace corvid
