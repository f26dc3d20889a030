#pragma once
// Plays an animator controller on the sprite renderer of its entity.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/AnimatorController.h"

namespace rs {

struct Sprite;
class SpriteRenderer;

/// Runs a controller: shows the frames of the current state on the entity's SpriteRenderer, and takes the
/// transitions of set triggers once per frame, before advancing. Enabling the animator starts the default state
/// with every trigger reset. Time is scaled time (paused with the game) unless `unscaledTime`.
class Animator : public Component {
public:
    /// The controller asset (shared; the animator never changes it). Null: the animator does nothing.
    std::shared_ptr<const AnimatorController> controller;
    /// Playback speed; 0 freezes the animator (its frame, and transitions wait until it runs again).
    float speed = 1;
    /// Count real time instead of scaled time (menus that animate while the game is paused).
    bool unscaledTime = false;

    /// Sets a trigger; it stays set until a transition consumes it or ResetTrigger clears it. An unknown name is
    /// a warning (once per animator and name).
    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    bool GetTrigger(std::string_view trigger) const;
    /// Enters a state from its first frame. An unknown state is a warning and changes nothing.
    void Play(std::string_view state);

    /// The current state's name ("" without a controller).
    std::string_view currentState() const;
    /// Index of the frame shown.
    int currentFrame() const { return _frame; }
    /// Seconds spent in the current state (at the animator's speed).
    float stateTime() const { return _time; }
    /// A non-looping state has shown its last frame for its full time.
    bool isFinished() const { return _finished; }

    /// Moves the animation on by `seconds` (Update does this every frame).
    void Advance(float seconds);
    /// Builds the tables of the controller now, entering no state: a copy made inactive (a pooled enemy) does it
    /// when it is made, so that taking it into the battle later allocates nothing. Enabling does it otherwise.
    void Prepare() { Bind(); }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Bind();
    void Restart();
    void Enter(int state);
    void Show();
    void Warn(std::string_view what, std::string_view name);
    int TriggerIndex(std::string_view trigger) const;
    int StateIndex(std::string_view state) const;

    const AnimatorController* _bound = nullptr;
    std::vector<std::vector<const Sprite*>> _frames;  // per state
    std::vector<std::string> _triggers;               // names of the controller's triggers
    std::vector<std::uint8_t> _triggerSet;
    std::vector<int> _transitionFrom;  // per transition: state index, -1 any
    std::vector<int> _transitionTo;
    std::vector<int> _transitionTrigger;
    std::vector<std::string> _warned;
    int _state = -1;
    int _frame = 0;
    float _time = 0;
    bool _finished = false;
    const Sprite* _shown = nullptr;
    // The current state's timing, taken when it is entered, so a frame's advance reads the animator alone.
    int _frameCount = 0;
    float _frameTime = 1e-6f;
    bool _loop = false;
    bool _hasNext = false;
    // The state and frame Show last looked at (-1: none since the tables were built): a copy whose frame has not
    // changed shows the same sprite.
    int _shownState = -1;
    int _shownFrame = -1;
};

}  // namespace rs
