/*
 * Turns the battle's damage totals into two lists of bars on row entities that already exist.
 * Refresh takes a sorted copy of the dealt and the taken totals and passes each to Fill, which
 * gives every row one entry and scales its bar against the first. Nothing is kept between calls,
 * so the rows show the totals as they stood at the last Refresh.
 */
#include "game/battle/RunStatisticsUI.h"

#include <algorithm>
#include <string>

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/RunStatistics.h"
#include "game/localization/LocalizationSystem.h"

namespace corvid {
namespace {
const rs::Reflect<RunStatisticsUI> kRunStatisticsUI = rs::Reflect<RunStatisticsUI>("RunStatisticsUI")
                                                          .Field("statistics", &RunStatisticsUI::statistics)
                                                          .Field("dealtRows", &RunStatisticsUI::dealtRows)
                                                          .Field("takenRows", &RunStatisticsUI::takenRows)
                                                          .Field("nothingDealt", &RunStatisticsUI::nothingDealt)
                                                          .Field("nothingTaken", &RunStatisticsUI::nothingTaken)
                                                          .Field("barWidth", &RunStatisticsUI::barWidth)
                                                          .Method("Refresh", &RunStatisticsUI::Refresh);

// A row without this child, or a child without a Text, is skipped, so one incomplete row does not
// stop the rest from being filled.
void SetText(rs::Entity& row, const char* child, const std::string& text) {
    rs::Entity* e = row.Find(child);
    if (rs::Text* label = e ? e->GetComponent<rs::Text>() : nullptr) label->SetText(text);
}

void Fill(const std::vector<rs::Ref<rs::Entity>>& rows, const std::vector<RunStatistics::Entry>& entries,
          rs::Entity* nothing, float barWidth) {
    // Relies on the entries arriving largest first: the front one sets the scale for the whole
    // list.
    const std::int64_t largest = entries.empty() ? 0 : entries.front().amount;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rs::Entity* row = rows[i].get();
        if (!row) continue;
        // Entries beyond the last row are not shown. A largest figure of 0 switches the rows off,
        // which also keeps the division below from dividing by zero.
        const bool used = i < entries.size() && largest > 0;
        row->SetActive(used);
        if (!used) continue;
        const RunStatistics::Entry& entry = entries[i];
        SetText(*row, "Label", UI::LocalizationSystem::GetLocalizedValue(entry.key));
        SetText(*row, "Amount", std::to_string(entry.amount));
        rs::Entity* bar = row->Find("Bar");
        if (auto* rt = bar ? bar->GetComponent<rs::RectTransform>() : nullptr) {
            const float share = static_cast<float>(entry.amount) / static_cast<float>(largest);
            // With a width of 240 and a largest figure of 200, an entry of 50 gets 60 units; an
            // entry of 1 would get 1.2 and is held at 4 so that it can still be seen.
            rt->sizeDelta.x = std::max(4.0f, barWidth * share);
        }
    }
    if (nothing) nothing->SetActive(entries.empty());
}
}  // namespace

void RunStatisticsUI::Refresh() {
    // With neither reference set, both lists are empty, so Fill switches the rows off and shows
    // the "nothing" entities.
    RunStatistics* stats = statistics ? statistics.get() : RunStatistics::SharedInstance.get();
    const std::vector<RunStatistics::Entry> dealt = stats ? stats->DamageDealt() : std::vector<RunStatistics::Entry>{};
    const std::vector<RunStatistics::Entry> taken = stats ? stats->DamageTaken() : std::vector<RunStatistics::Entry>{};
    Fill(dealtRows, dealt, nothingDealt.get(), barWidth);
    Fill(takenRows, taken, nothingTaken.get(), barWidth);
}

}  // namespace corvid
