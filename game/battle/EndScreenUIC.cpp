/*
 * Fills and plays the end screen of a run. SetScores turns a Score into texts, the three row
 * labels going through Label, which takes the localized text or a built-in one and puts the figure
 * in it. Show brings up one banner and starts the coroutine that reveals the rows, the cover and
 * the quit button. The handle _reveal ties Show, Hide and OnDisable together: each of them stops a
 * running reveal through it, so at most one runs.
 */
#include "game/battle/EndScreenUIC.h"

#include <cstddef>
#include <string_view>

#include "engine/data/Reflect.h"
#include "engine/ui/Text.h"
#include "game/battle/RunStatisticsUI.h"
#include "game/localization/LocalizationSystem.h"
#include "game/ui/Panel.h"

namespace corvid {
namespace {
const rs::Reflect<EndScreenUIC> kEndScreenUIC =
    rs::Reflect<EndScreenUIC>("EndScreenUIC")
        .Field("youDiedPanel", &EndScreenUIC::youDiedPanel)
        .Field("youSurvivedPanel", &EndScreenUIC::youSurvivedPanel)
        .Field("screenCoverPanel", &EndScreenUIC::screenCoverPanel)
        .Field("scorePanels", &EndScreenUIC::scorePanels)
        .Field("quitButtonPanel", &EndScreenUIC::quitButtonPanel)
        .Field("timeSurvivedTMP", &EndScreenUIC::timeSurvivedTMP)
        .Field("timeSurvivedScoreTMP", &EndScreenUIC::timeSurvivedScoreTMP)
        .Field("enemiesKilledTMP", &EndScreenUIC::enemiesKilledTMP)
        .Field("enemiesKilledScoreTMP", &EndScreenUIC::enemiesKilledScoreTMP)
        .Field("levelsEarnedTMP", &EndScreenUIC::levelsEarnedTMP)
        .Field("levelsEarnedScoreTMP", &EndScreenUIC::levelsEarnedScoreTMP)
        .Field("totalScoreTMP", &EndScreenUIC::totalScoreTMP)
        .Field("runStatisticsUI", &EndScreenUIC::runStatisticsUI)
        .Method("Hide", &EndScreenUIC::Hide);

/// The rows as the game first wrote them, for a table that lacks the keys.
std::string_view Fallback(std::string_view key) {
    if (key == EndScreenUIC::kTimeSurvivedKey) return "存活时间 <color=#F5D6C1>({0})</color>";
    if (key == EndScreenUIC::kEnemiesKilledKey) return "击杀怪物 <color=#F5D6C1>({0})</color>";
    if (key == EndScreenUIC::kLevelsEarnedKey) return "获得奖励 <color=#F5D6C1>({0})</color>";
    // Reached by a key outside the three above: the label is then the bare figure.
    return "{0}";
}

void SetText(rs::Text* label, const std::string& text) {
    if (label) label->SetText(text);
}
}  // namespace

std::string EndScreenUIC::Label(const char* key, const std::string& value) {
    std::string text = UI::LocalizationSystem::GetLocalizedValue(key);
    if (text.empty()) text = Fallback(key);
    // Only the first "{0}" is replaced, and 3 is its length. With the value "12", "({0})" becomes
    // "(12)"; a text without the mark is returned as it stands, without the figure.
    if (const std::size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

void EndScreenUIC::SetScores(const Score& score) {
    SetText(timeSurvivedTMP.get(), Label(kTimeSurvivedKey, score.timeSurvivedString));
    SetText(enemiesKilledTMP.get(), Label(kEnemiesKilledKey, std::to_string(score.enemiesKilled)));
    SetText(levelsEarnedTMP.get(), Label(kLevelsEarnedKey, std::to_string(score.levelsEarned)));
    SetText(timeSurvivedScoreTMP.get(), std::to_string(score.timeSurvivedScore));
    SetText(enemiesKilledScoreTMP.get(), std::to_string(score.enemiesKilledScore));
    SetText(levelsEarnedScoreTMP.get(), std::to_string(score.levelsEarnedScore));
    SetText(totalScoreTMP.get(), std::to_string(score.totalScore()));
    if (RunStatisticsUI* stats = runStatisticsUI.get()) stats->Refresh();
}

void EndScreenUIC::Show(bool survived) {
    UI::Panel::ShowIfAny(survived ? youSurvivedPanel.get() : youDiedPanel.get());
    // Stopped before the new start, so that a second Show does not leave two reveals running over
    // the same panels.
    StopCoroutine(_reveal);
    _reveal = StartCoroutine(ShowPanelsCR());
}

rs::Coroutine EndScreenUIC::ShowPanelsCR() {
    co_await rs::WaitForSecondsRealtime{kFirstRowSeconds};
    for (std::size_t i = 0; i < scorePanels.size(); ++i) {
        // Row 0 has already had its wait above. With 4 rows the last appears after 1.5 + 3 * 0.1 =
        // 1.8 s and the quit button after 2.8 s, frame rounding aside.
        if (i > 0) co_await rs::WaitForSecondsRealtime{kBetweenRowsSeconds};
        UI::Panel::ShowIfAny(scorePanels[i].get());
    }
    co_await rs::WaitForSecondsRealtime{kQuitButtonSeconds};
    UI::Panel::ShowIfAny(screenCoverPanel.get());
    UI::Panel::ShowIfAny(quitButtonPanel.get());
    // The reveal ends by itself here, so the handle is emptied and no longer names a finished
    // coroutine.
    _reveal = {};
}

void EndScreenUIC::Hide() {
    // Stopped first, otherwise a reveal still waiting would show further rows after they were
    // hidden.
    StopCoroutine(_reveal);
    UI::Panel::HideIfAny(youDiedPanel.get());
    UI::Panel::HideIfAny(youSurvivedPanel.get());
    for (const rs::Ref<UI::Panel>& row : scorePanels) UI::Panel::HideIfAny(row.get());
    UI::Panel::HideIfAny(quitButtonPanel.get());
}

void EndScreenUIC::OnDisable() { StopCoroutine(_reveal); }

}  // namespace corvid
