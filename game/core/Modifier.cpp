/*
 * Defines the virtual destructor, which lets derived modifiers be deleted through a base pointer.
 */
#include "game/core/Modifier.h"

Modifier::~Modifier() = default;
