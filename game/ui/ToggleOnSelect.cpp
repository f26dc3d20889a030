/*
 * Switches a toggle on each time the widget is selected. Awake keeps a scene-set toggle and
 * otherwise looks on the same entity; with none found, selection does nothing.
 */
#include "game/ui/ToggleOnSelect.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Toggle.h"

namespace corvid::UI {

const rs::Reflect<ToggleOnSelect> kToggleOnSelect =
    rs::Reflect<ToggleOnSelect>("ToggleOnSelect").Field("toggle", &ToggleOnSelect::toggle);

void ToggleOnSelect::Awake() {
    if (!toggle) toggle = GetComponent<rs::Toggle>();
}

void ToggleOnSelect::OnSelect() {
    if (toggle) toggle->SetIsOn(true);
}

}  // namespace corvid::UI
