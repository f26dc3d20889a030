#pragma once
// An animator controller asset: the states of a frame-by-frame animation and the triggers that move between
// them. A plain definition for now; the data loader fills it from JSON.

#include <string>
#include <vector>

namespace rs {

/// One state: a clip of sprite frames.
struct AnimatorState {
    std::string name;
    /// Sprite names, shown in order.
    std::vector<std::string> frames;
    /// Seconds each frame is shown.
    float frameTime = 0.1f;
    /// Start again after the last frame; otherwise the last frame stays.
    bool loop = true;
    /// For a clip that does not loop: the state entered after its last frame (empty: the last frame stays).
    std::string next{};
};

/// A move to `to` when `trigger` is set, from the state `from` (empty: from any state).
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string trigger;
};

/// The controller asset: states, the first state, transitions. Transitions are tried in list order; the first
/// whose trigger is set and whose source matches is taken, and its trigger is consumed.
struct AnimatorController {
    std::string name;
    std::vector<AnimatorState> states;
    /// The state entered when the animator is enabled; empty: the first state.
    std::string defaultState;
    std::vector<AnimatorTransition> transitions;
};

}  // namespace rs
