#pragma once
// Puts a fixed text into a label when the scene starts.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rs {
class Text;
}

namespace corvid::UI {

class SetTMPAtRuntime : public rs::Component {
public:
    rs::Ref<rs::Text> tmp;
    std::string text;

protected:
    void Start() override;
};

}  // namespace corvid::UI
