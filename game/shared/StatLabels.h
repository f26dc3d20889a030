#pragma once
// The localization key of each stat's label ("fire_rate_label"...).
#include <map>
#include <string>

#include "game/shared/StatType.h"

struct StatLabels {
    /// Every stat but Count, with its label key.
    static const std::map<StatType, std::string> Labels;
};
