#pragma once
// A record of a change that observers may veto or allow: a switch that starts at its default, and that any
// observer can flip away from it. It is a plain record handed to observers, never thrown.

class BaseException {
public:
    explicit BaseException(bool defaultToggle) : defaultToggle(defaultToggle), toggle(defaultToggle) {}
    virtual ~BaseException();

    /// Sets `toggle` to the opposite of the default. Flipping twice leaves it flipped: once any observer has
    /// flipped it, it never returns to the default.
    void FlipToggle();

    /// The value `toggle` starts with.
    const bool defaultToggle;
    bool toggle;
};
