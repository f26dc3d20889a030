#pragma once
// The same hover as HorizontalBounce, under the name templates also use for it.
#include "game/effects/HorizontalBounce.h"

namespace corvid {

class VerticleBounce final : public HorizontalBounce {};

}  // namespace corvid
