#pragma once
// A list of powerups to draw offers from: the main pool (level-ups and chests) or the devil-deal pool. An
// asset listed twice is twice as likely. Read-only; the generator works on its own copy.
#include <vector>

#include "engine/data/DataAsset.h"

namespace corvid::PowerupSystem {

class Powerup;

struct PowerupPoolProfile : rs::DataAsset {
    std::vector<Powerup*> powerupPool;
};

}  // namespace corvid::PowerupSystem
