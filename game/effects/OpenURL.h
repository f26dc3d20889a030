#pragma once
// A link button's action: GoToURL() opens `url` in the system's browser.
#include <string>

#include "engine/core/Component.h"

namespace corvid {

class OpenURL : public rs::Component {
public:
    std::string url;

    void GoToURL();
};

}  // namespace corvid
