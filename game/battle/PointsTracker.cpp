#include "game/battle/PointsTracker.h"

namespace corvid {

void PointsTracker::SetPts(int value) {
    _pts = value;
    PointsChangedEvent.Invoke(nullptr, _pts);
}

}  // namespace corvid
