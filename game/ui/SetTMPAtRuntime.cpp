/*
 * Writes the text field into the label once, in Start, so a later change of the field does not
 * reach the label by itself.
 */
#include "game/ui/SetTMPAtRuntime.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Text.h"

namespace corvid::UI {

const rs::Reflect<SetTMPAtRuntime> kSetTMPAtRuntime = rs::Reflect<SetTMPAtRuntime>("SetTMPAtRuntime")
                                                          .Field("tmp", &SetTMPAtRuntime::tmp)
                                                          .Field("text", &SetTMPAtRuntime::text);

void SetTMPAtRuntime::Start() {
    if (tmp) tmp->SetText(text);
}

}  // namespace corvid::UI
