/*
 * Flips the switch by working from the default, not from its current state.
 */
#include "game/core/BaseException.h"

BaseException::~BaseException() = default;

void BaseException::FlipToggle() { toggle = !defaultToggle; }
