/*
 * Registers the four events of PointerDetector by name; the handlers that raise them are inline in
 * the class.
 */
#include "game/ui/PointerDetector.h"

#include "engine/data/Reflect.h"

namespace corvid::UI {

// Scene bindings refer to these strings, so they must stay as they are.
const rs::Reflect<PointerDetector> kPointerDetector = rs::Reflect<PointerDetector>("PointerDetector")
                                                          .Field("onEnter", &PointerDetector::onEnter)
                                                          .Field("onExit", &PointerDetector::onExit)
                                                          .Field("onDown", &PointerDetector::onDown)
                                                          .Field("onUp", &PointerDetector::onUp);

}  // namespace corvid::UI
