/*
 * Keeps the point balance between 0 and the largest int when points are added, and announces each
 * write.
 */
#include "game/battle/PointsTracker.h"

#include <algorithm>
#include <limits>

namespace {
constexpr long long kMax = std::numeric_limits<int>::max();
}  // namespace

namespace corvid {

void PointsTracker::SetPts(int value) {
    _pts = value;
    PointsChangedEvent.Invoke(nullptr, _pts);
}

void PointsTracker::AddPts(long long amount) {
    // Clamping the amount first keeps the 64-bit sum from overflowing; a balance of 100 with -250
    // added ends at 0.
    const long long sum = std::clamp(static_cast<long long>(_pts) + std::clamp(amount, -kMax, kMax), 0LL, kMax);
    SetPts(static_cast<int>(sum));
}

}  // namespace corvid
