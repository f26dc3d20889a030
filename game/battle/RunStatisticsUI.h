#pragma once
// The end screen's statistics: two lists of bars, the damage the player dealt by source and the damage taken by
// kind of enemy, each bar as long as its share of the list's largest figure. Each row entity has the children
// "Label" (Text: the source's name), "Bar" (an Image whose width is set) and "Amount" (Text: the figure); rows
// without a figure are switched off, and a list with none shows its "nothing" entity instead.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rs {
class Entity;
}

namespace corvid {

class RunStatistics;

class RunStatisticsUI : public rs::Component {
public:
    /// The battle's statistics (scene-set; the shared instance when unset).
    rs::Ref<RunStatistics> statistics;
    /// The rows of each list, top to bottom (scene-set).
    std::vector<rs::Ref<rs::Entity>> dealtRows;
    std::vector<rs::Ref<rs::Entity>> takenRows;
    /// Shown when a list has nothing to show (scene-set, optional).
    rs::Ref<rs::Entity> nothingDealt;
    rs::Ref<rs::Entity> nothingTaken;
    /// Width of the longest bar, interface units (scene-set).
    float barWidth = 240;

    /// Fills both lists from the statistics now.
    void Refresh();
};

}  // namespace corvid
