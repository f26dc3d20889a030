#pragma once
// Frame time as the game sees it. Scaled time stops while the time scale is 0 (the game is paused); unscaled
// time always runs. Fixed steps are 0.02 s of scaled time, so none run while the game is paused.
// All values are in seconds and are advanced by the runtime's main loop (or the test harness).
#include <cstdint>

namespace rs {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    /// The longest frame the loop accounts for; a longer hitch is clamped so fixed steps cannot pile up.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    /// Scaled time of this frame; inside a fixed step, the fixed step (0.02 s).
    static float deltaTime() { return _inFixedStep ? kFixedDeltaTime : _deltaTime; }
    static float unscaledDeltaTime() { return _unscaledDeltaTime; }
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    /// Scaled seconds since start-up (at the start of this frame; inside a fixed step, the fixed clock).
    static double time() { return _inFixedStep ? _fixedTime : _time; }
    static double unscaledTime() { return _unscaledTime; }
    static double fixedTime() { return _fixedTime; }
    static float timeScale() { return _timeScale; }
    /// Sets the time scale; 0 stops scaled time and fixed steps, negative values are taken as 0.
    static void setTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    static std::uint64_t frameCount() { return _frameCount; }
    static bool inFixedTimeStep() { return _inFixedStep; }

    /// Resets every clock to zero and the scale to 1 (a new runtime or test).
    static void Reset();

private:
    friend class FrameClock;
    static inline float _deltaTime = 0;
    static inline float _unscaledDeltaTime = 0;
    static inline double _time = 0;
    static inline double _unscaledTime = 0;
    static inline double _fixedTime = 0;
    static inline float _timeScale = 1;
    static inline std::uint64_t _frameCount = 0;
    static inline bool _inFixedStep = false;
};

/// The runtime's side of Time: advances the clocks. Only the main loop uses it.
class FrameClock {
public:
    /// Every clock at once, between frames: a replayed run starts its clocks where the recorded one had them,
    /// so the same sums of the same frame times give the same values to the last bit.
    struct Clocks {
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        double time = 0;
        double unscaledTime = 0;
        double fixedTime = 0;
        float timeScale = 1;
        std::uint64_t frameCount = 0;
    };
    static Clocks Capture();
    static void Restore(const Clocks& clocks);
    /// Starts a frame of `realSeconds`; returns the scaled seconds added to the fixed-step accumulator.
    static float BeginFrame(float realSeconds);
    static void BeginFixedStep();
    static void EndFixedStep();
};

}  // namespace rs
