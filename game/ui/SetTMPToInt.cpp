/*
 * Turns an integer into zero-padded decimal text and writes it to a label, if there is one.
 */
#include "game/ui/SetTMPToInt.h"

#include <cstdlib>

#include "engine/data/Reflect.h"
#include "engine/ui/Text.h"

namespace corvid::UI {

const rs::Reflect<SetTMPToInt> kSetTMPToInt = rs::Reflect<SetTMPToInt>("SetTMPToInt")
                                                  .Field("tmp", &SetTMPToInt::tmp)
                                                  .Field("minDigits", &SetTMPToInt::minDigits)
                                                  .Method("SetToInt", &SetTMPToInt::SetToInt);

// With minDigits 2, 7 gives "07", -7 gives "-07" because the sign is not counted, and 123 stays
// "123". Widening to long long first lets the lowest int lose its sign without overflow.
std::string SetTMPToInt::Format(int value, int minDigits) {
    // The digits of the magnitude are padded; a minus sign goes in front of the zeros.
    const long long magnitude = std::llabs(static_cast<long long>(value));
    std::string digits = std::to_string(magnitude);
    // The size test also keeps the unsigned subtraction below from wrapping around.
    if (minDigits > 0 && static_cast<int>(digits.size()) < minDigits) {
        digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
    }
    return value < 0 ? "-" + digits : digits;
}

void SetTMPToInt::SetToInt(int value) {
    if (tmp) tmp->SetText(Format(value, minDigits));
}

}  // namespace corvid::UI
