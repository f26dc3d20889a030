/*
 * Registers the detector and its event, so that a scene can bind onDoubleClick by name.
 */
#include "game/ui/DoubleClickDetector.h"

#include "engine/data/Reflect.h"

namespace corvid::UI {

const rs::Reflect<DoubleClickDetector> kDoubleClickDetector =
    rs::Reflect<DoubleClickDetector>("DoubleClickDetector").Field("onDoubleClick", &DoubleClickDetector::onDoubleClick);

}  // namespace corvid::UI
