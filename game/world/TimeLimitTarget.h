#pragma once
// What the map initializer needs of the run timer: the battle's length, given once before the first update.
// The battle's timer implements it.
namespace corvid {

class TimeLimitTarget {
public:
    virtual ~TimeLimitTarget() = default;
    /// Sets the battle's length in seconds.
    virtual void SetTimeLimit(float seconds) = 0;
};

}  // namespace corvid
