#pragma once
// Shows a whole number in a label, with leading zeros up to a minimum number of digits (a timer's "07").
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rs {
class Text;
}

namespace corvid::UI {

class SetTMPToInt : public rs::Component {
public:
    rs::Ref<rs::Text> tmp;
    /// Digits shown at least; 0 or less adds no zeros.
    int minDigits = 0;

    /// Shows `value` in decimal, zero-filled on the left to minDigits digits.
    void SetToInt(int value);
    /// The text SetToInt shows.
    static std::string Format(int value, int minDigits);
};

}  // namespace corvid::UI
