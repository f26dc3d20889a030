#pragma once
// A watchdog that lets the game run again: after `dTime` seconds of real time it sets the time scale to 1
// (0 while the battle's pause switch holds the game) and removes its entity ("CkDog").
#include "engine/core/Component.h"

class Wrun : public rs::Component {
public:
    /// Real seconds to wait.
    float dTime = 0.1f;
    /// Real seconds waited so far.
    float aTime = 0;

protected:
    void Update() override;
};
