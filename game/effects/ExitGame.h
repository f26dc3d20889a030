#pragma once
// The quit button's action: Exit() ends the application at the end of the frame.
#include "engine/core/Component.h"

namespace corvid {

class ExitGame : public rs::Component {
public:
    void Exit();
};

}  // namespace corvid
