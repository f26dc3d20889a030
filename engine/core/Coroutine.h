#pragma once
// Timed routines as C++20 coroutines, owned by a component:
//
//   Coroutine ReloadCR() {
//       co_await WaitForSeconds{reloadTime};      // scaled time: stops while the game is paused
//       co_await WaitForSecondsRealtime{0.5f};    // real time: runs while paused
//       co_await NextFrame{};
//       co_await WaitUntil{[this] { return ready; }};
//       co_await OtherCR();                       // runs another routine to its end
//   }
//   _reload = StartCoroutine(ReloadCR());
//
// A routine runs at once up to its first wait, then is resumed once per frame after the frame updates, never in
// the frame in which it started waiting. It is stopped when its component's entity is deactivated or destroyed,
// or through its handle. Routine frames come from a recycling allocator, so starting one allocates nothing once
// warm.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace rs {

class CoroutineScheduler;
struct CoroutineRecord;

/// What the outermost routine waits for now.
enum class WaitKind : std::uint8_t { None, NextFrame, ScaledTime, RealTime, Condition };

/// Recycles routine frames by size class.
class CoroutineFrameAllocator {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* p, std::size_t size);
    /// Frames taken from the heap rather than recycled, since start-up (benchmarks report it per routine started).
    static std::uint64_t HeapAllocationCount();
};

class [[nodiscard]] Coroutine {
public:
    struct promise_type {
        CoroutineRecord* record = nullptr;
        std::coroutine_handle<> continuation;

        Coroutine get_return_object() { return Coroutine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() noexcept;

        static void* operator new(std::size_t size) { return CoroutineFrameAllocator::Allocate(size); }
        static void operator delete(void* p, std::size_t size) { CoroutineFrameAllocator::Free(p, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : _h(h) {}
    Coroutine(Coroutine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            Reset();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(_h); }
    Handle handle() const { return _h; }

    // Awaiting a routine from another runs it to its end as part of the awaiting routine.
    bool await_ready() const noexcept { return !_h || _h.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (_h) _h.destroy();
        _h = {};
    }
    Handle _h;
};

/// Waits this many seconds of scaled time (never ends while the time scale is 0).
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits this many seconds of real (unscaled) time; runs while the game is paused.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

namespace detail {
void SuspendOnCondition(Coroutine::Handle h, bool (*test)(const void*), const void* context) noexcept;
}

/// Waits until the condition holds; it is tested once per frame, from the next frame on.
template <class F>
struct WaitUntil {
    F condition;
    bool await_ready() const { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept {
        detail::SuspendOnCondition(
            h, [](const void* c) { return static_cast<bool>((*static_cast<const F*>(c))()); }, &condition);
    }
    void await_resume() const noexcept {}
};
template <class F>
WaitUntil(F) -> WaitUntil<F>;

/// Waits while the condition holds.
template <class F>
struct WaitWhile {
    F condition;
    bool await_ready() const { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept {
        detail::SuspendOnCondition(
            h, [](const void* c) { return !static_cast<bool>((*static_cast<const F*>(c))()); }, &condition);
    }
    void await_resume() const noexcept {}
};
template <class F>
WaitWhile(F) -> WaitWhile<F>;

}  // namespace rs
