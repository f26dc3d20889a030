#pragma once
// The end screen: "you died" or "you survived", then the run's score rows one after the other, then the cover
// over the battle and the quit-to-title button, all on real time (the game is paused by then).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"
#include "game/battle/Score.h"

namespace rs {
class Text;
}

namespace corvid::UI {
class Panel;
}

namespace corvid {

class RunStatisticsUI;

/// What the end screen keeps while it shows; a copy reveals nothing yet.
struct EndScreenUICRunTime {
protected:
    rs::CoroutineHandle _reveal;
};

class EndScreenUIC : public rs::Component, public rs::RuntimeState<EndScreenUICRunTime> {
public:
    /// Localization keys of the three score labels; each text holds "{0}" where the figure goes.
    static constexpr const char* kTimeSurvivedKey = "end_time_survived";
    static constexpr const char* kEnemiesKilledKey = "end_enemies_killed";
    static constexpr const char* kLevelsEarnedKey = "end_levels_earned";
    /// Real seconds before the first score row, between the rows, and from the last row to the quit button.
    static constexpr float kFirstRowSeconds = 1.5f;
    static constexpr float kBetweenRowsSeconds = 0.1f;
    static constexpr float kQuitButtonSeconds = 1.0f;

    EndScreenUIC() = default;

    rs::Ref<UI::Panel> youDiedPanel;
    rs::Ref<UI::Panel> youSurvivedPanel;
    rs::Ref<UI::Panel> screenCoverPanel;
    /// The score rows, revealed in this order.
    std::vector<rs::Ref<UI::Panel>> scorePanels;
    rs::Ref<UI::Panel> quitButtonPanel;
    rs::Ref<rs::Text> timeSurvivedTMP;
    rs::Ref<rs::Text> timeSurvivedScoreTMP;
    rs::Ref<rs::Text> enemiesKilledTMP;
    rs::Ref<rs::Text> enemiesKilledScoreTMP;
    rs::Ref<rs::Text> levelsEarnedTMP;
    rs::Ref<rs::Text> levelsEarnedScoreTMP;
    rs::Ref<rs::Text> totalScoreTMP;
    /// The bars of what the build did (scene-set, optional); filled with the scores.
    rs::Ref<RunStatisticsUI> runStatisticsUI;

    /// Writes the score into the labels: each row's label in the current language with its figure in brackets,
    /// and the points as plain numbers.
    void SetScores(const Score& score);
    /// Shows the banner of the ending and starts revealing the rows.
    void Show(bool survived);
    /// Hides the banners, the rows and the quit button (the cover stays) and stops the reveal.
    void Hide();

    /// A label's text in the current language with `value` in place of "{0}".
    static std::string Label(const char* key, const std::string& value);

protected:
    void OnDisable() override;

private:
    rs::Coroutine ShowPanelsCR();
};

}  // namespace corvid
