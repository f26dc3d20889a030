/*
 * Routes entering to AddListeners, and both leaving and destruction to RemoveListeners.
 */
#include "game/core/State.h"

void State::Enter() { AddListeners(); }

void State::Exit() { RemoveListeners(); }

void State::OnDestroy() { RemoveListeners(); }

void State::AddListeners() {}

void State::RemoveListeners() {}
