#pragma once
// The player's point balance for the whole process: earned by runs, spent on runes and unlocks.
#include "engine/core/Event.h"

namespace corvid {

class PointsTracker {
public:
    static int pts() { return _pts; }
    /// Sets the balance and raises PointsChangedEvent with the new value.
    static void SetPts(int value);
    /// Adds a run's score (or takes a price, when negative) without leaving the range of a balance: the sum
    /// stops at 0 and at the largest balance instead of wrapping around.
    static void AddPts(long long amount);
    /// Raised after every write of the balance: (the PointsTracker type, the new balance).
    static inline rs::Event<const PointsTracker*, int> PointsChangedEvent;

private:
    static inline int _pts = 0;
};

}  // namespace corvid
