#include "game/core/ValueModifier.h"

ValueModifier::~ValueModifier() = default;
