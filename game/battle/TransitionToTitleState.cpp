/*
 * Banks the finished run and then leaves for the title scene. Enter starts the timed exit routine
 * and calls Save, which adds the score to the points and copies the new balance into the loaded
 * save data before writing it.
 */
#include "game/battle/TransitionToTitleState.h"

#include "engine/core/Runtime.h"
#include "engine/data/Reflect.h"
#include "game/battle/CodexRecorder.h"
#include "game/battle/EndScreenUIC.h"
#include "game/battle/PointsTracker.h"
#include "game/battle/ScoreCalculator.h"
#include "game/progression/SaveSystem.h"

namespace corvid {
namespace {
const rs::Reflect<TransitionToTitleState> kTransitionToTitleState =
    rs::Reflect<TransitionToTitleState>("TransitionToTitleState");
}  // namespace

void TransitionToTitleState::Enter() {
    GameState::Enter();
    StartCoroutine(WaitToExitToTitleScreen());
    Save();
}

void TransitionToTitleState::Save() {
    if (_saved) return;
    // Set before any points are added, so a further call cannot add the run twice.
    _saved = true;
    const ScoreCalculator* score = ScoreCalculator::SharedInstance.get();
    if (score) {
        // Summed wide: a run long enough to overflow a balance ends with the largest balance, not a negative one.
        const Score rows = score->GetScore();
        // Widening the first term makes the whole sum 64-bit, which totalScore() would not do.
        PointsTracker::AddPts(static_cast<long long>(rows.timeSurvivedScore) + rows.enemiesKilledScore +
                              rows.levelsEarnedScore);
    } else {
        PointsTracker::AddPts(0);
    }
    if (SaveSystem::data) {
        // Read after AddPts so that the balance includes this run; the codex is also written in
        // before the single Save below.
        SaveSystem::data->points = PointsTracker::pts();
        if (CodexRecorder* codex = CodexRecorder::SharedInstance.get()) codex->WriteInto(*SaveSystem::data);
        SaveSystem::Save();
    }
}

rs::Coroutine TransitionToTitleState::WaitToExitToTitleScreen() {
    if (EndScreenUIC* end = endScreenUIC()) end->Hide();
    // Counts real time, so a paused game does not hold up the exit.
    co_await rs::WaitForSecondsRealtime{kExitSeconds};
    UnPause();
    rs::Runtime::Current().LoadScene(kTitleScene);
}

}  // namespace corvid
