#pragma once
// Keeps the running routines of the runtime and resumes them once per frame, in the order they were started.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace rs {

struct CoroutineRecord {
    Coroutine root;
    Coroutine::Handle leaf;  ///< the innermost routine, the one that waits
    Component* owner = nullptr;
    WaitKind wait = WaitKind::None;
    double until = 0;
    bool (*test)(const void*) = nullptr;
    const void* context = nullptr;
    std::uint64_t suspendFrame = 0;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    bool active = false;
    bool running = false;
    bool stopped = false;
    bool done = false;
};

class CoroutineScheduler {
public:
    CoroutineScheduler() = default;
    CoroutineScheduler(const CoroutineScheduler&) = delete;
    CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;
    ~CoroutineScheduler();

    CoroutineHandle Start(Component& owner, Coroutine routine);
    void Stop(CoroutineHandle handle);
    void StopAll(Component& owner);
    bool IsRunning(CoroutineHandle handle) const;
    /// Resumes every routine whose wait is over (the frame phase after the updates).
    void ResumeAll();
    std::size_t RunningCount() const;

private:
    CoroutineRecord* Lookup(CoroutineHandle h) const;
    void Resume(CoroutineRecord& r);
    void Release(CoroutineRecord& r);
    bool Ready(const CoroutineRecord& r) const;

    std::vector<std::unique_ptr<CoroutineRecord>> _records;
    std::vector<std::uint32_t> _freeSlots;
    std::vector<std::uint32_t> _pendingFree;
    std::vector<std::uint32_t> _order;  ///< active slots in start order
    bool _orderHasGaps = false;
};

}  // namespace rs
