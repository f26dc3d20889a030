#pragma once
// What the bomber's fuse needs of a sprite flasher: one white flash of the enemy's sprite per call. The sprite
// flasher of the visual effects (FlashSprite) implements it; an enemy without one simply does not flash.
namespace corvid {

class FlashTarget {
public:
    virtual ~FlashTarget() = default;
    /// Flashes the sprite once.
    virtual void Flash() = 0;
};

}  // namespace corvid
