/*
 * Runs timed routines on recycled frames. Each started routine has a record whose root owns the
 * outermost frame and whose leaf is the innermost one, the frame to resume next. A wait writes its
 * kind and deadline into the record, and ResumeAll later tests that and resumes the leaf. Awaiting
 * another routine moves the leaf inwards, and its end moves it back out. Stopping destroys the
 * root, but never while the routine is executing.
 */
#include "engine/core/Coroutine.h"

#include <array>
#include <cstdlib>
#include <exception>
#include <new>
#include <vector>

#include "engine/core/CoroutineScheduler.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace rs {
namespace {
constexpr std::size_t kClassSize = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are recycled; larger ones go to the heap directly

// Laid over the first bytes of a freed frame, so the free lists need no memory of their own. No
// lock guards them, so frames must be made and freed on one thread.
struct FreeNode {
    FreeNode* next;
};
std::array<FreeNode*, kClasses>& FreeLists() {
    static std::array<FreeNode*, kClasses> lists{};
    return lists;
}
// Rounds up to whole 64-byte steps: 100 bytes gives (100 + 63) / 64 = class 2, a 128-byte block.
constexpr std::size_t ClassOf(std::size_t size) { return (size + kClassSize - 1) / kClassSize; }
std::uint64_t g_heapFrames = 0;

void Suspend(Coroutine::Handle h, WaitKind kind, double until) {
    CoroutineRecord* r = h.promise().record;
    // A routine that was never started through the scheduler has no record, so nothing would
    // resume it.
    if (!r) return;
    r->leaf = h;
    r->wait = kind;
    r->until = until;
    r->test = nullptr;
    r->context = nullptr;
    r->suspendFrame = Time::frameCount();
}
}  // namespace

void* CoroutineFrameAllocator::Allocate(std::size_t size) {
    std::size_t cls = ClassOf(size);
    if (cls < kClasses) {
        FreeNode*& head = FreeLists()[cls];
        if (head) {
            FreeNode* n = head;
            head = n->next;
            return n;
        }
        ++g_heapFrames;
        void* p = std::malloc(cls * kClassSize);
        if (!p) throw std::bad_alloc();
        return p;
    }
    ++g_heapFrames;
    void* p = std::malloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}

std::uint64_t CoroutineFrameAllocator::HeapAllocationCount() { return g_heapFrames; }

void CoroutineFrameAllocator::Free(void* p, std::size_t size) {
    // The size must be the one given to Allocate, as it alone decides which list the block joins
    // or whether it goes back to the heap.
    std::size_t cls = ClassOf(size);
    if (cls < kClasses) {
        auto* n = static_cast<FreeNode*>(p);
        n->next = FreeLists()[cls];
        FreeLists()[cls] = n;
        return;
    }
    std::free(p);
}

std::coroutine_handle<> Coroutine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        // Back to the routine that awaited this one; it becomes the innermost again.
        if (p.record) p.record->leaf = Handle::from_address(p.continuation.address());
        return p.continuation;
    }
    // The frame stays suspended at its end; Resume sees the flag and releases it once control is
    // back there.
    if (p.record) p.record->done = true;
    return std::noop_coroutine();
}

void Coroutine::promise_type::unhandled_exception() noexcept {
    Log::Error("A timed routine threw an exception; the game cannot continue.");
    std::terminate();
}

// The inner routine shares the outer one's record, so a wait inside it holds up the whole chain.
// Returning its handle starts it at once, and when it ends the outer routine goes on within the
// same resume, with no frame lost.
std::coroutine_handle<> Coroutine::await_suspend(Handle parent) noexcept {
    promise_type& child = _h.promise();
    child.record = parent.promise().record;
    child.continuation = parent;
    if (child.record) child.record->leaf = _h;
    return _h;
}

void WaitForSeconds::await_suspend(Coroutine::Handle h) const noexcept {
    // Started at time 10 with 0.5 seconds, the wait is over at the first check where time is at
    // least 10.5.
    Suspend(h, WaitKind::ScaledTime, Time::time() + seconds);
}

void WaitForSecondsRealtime::await_suspend(Coroutine::Handle h) const noexcept {
    Suspend(h, WaitKind::RealTime, Time::unscaledTime() + seconds);
}

void NextFrame::await_suspend(Coroutine::Handle h) const noexcept { Suspend(h, WaitKind::NextFrame, 0); }

void detail::SuspendOnCondition(Coroutine::Handle h, bool (*test)(const void*), const void* context) noexcept {
    // Must come first, since Suspend clears the test and context set below. The context points at
    // the condition held by the awaiter, which lives as long as the frame stays suspended.
    Suspend(h, WaitKind::Condition, 0);
    if (CoroutineRecord* r = h.promise().record) {
        r->test = test;
        r->context = context;
    }
}

// --- scheduler ---

CoroutineScheduler::~CoroutineScheduler() {
    for (auto& r : _records) r->root = Coroutine{};
}

CoroutineRecord* CoroutineScheduler::Lookup(CoroutineHandle h) const {
    if (!h || h.slot >= _records.size()) return nullptr;
    // The generation tells a finished routine's old handle from the routine now using the same
    // slot.
    CoroutineRecord* r = _records[h.slot].get();
    return r->active && r->generation == h.generation ? r : nullptr;
}

CoroutineHandle CoroutineScheduler::Start(Component& owner, Coroutine routine) {
    if (!routine) return {};
    std::uint32_t slot;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(_records.size());
        // Records are allocated singly so their addresses hold when the vector grows; promises and
        // running calls keep pointers to them.
        _records.push_back(std::make_unique<CoroutineRecord>());
        _records.back()->slot = slot;
    }
    CoroutineRecord& r = *_records[slot];
    // Zero marks an empty handle, so a wrapped counter skips to 1.
    if (++r.generation == 0) r.generation = 1;
    r.active = true;
    r.running = r.stopped = r.done = false;
    r.owner = &owner;
    r.wait = WaitKind::None;
    r.root = std::move(routine);
    r.root.handle().promise().record = &r;
    r.leaf = r.root.handle();
    _order.push_back(slot);
    ++owner._routines;
    CoroutineHandle handle{slot, r.generation};
    // The routine may finish here; the returned handle then names nothing that is running.
    Resume(r);
    return handle;
}

void CoroutineScheduler::Resume(CoroutineRecord& r) {
    r.running = true;
    r.wait = WaitKind::None;
    r.leaf.resume();
    r.running = false;
    // A routine that stops itself, or is stopped by something it calls, is only marked meanwhile,
    // because destroying a frame that is executing is undefined behaviour.
    if (r.done || r.stopped) Release(r);
}

void CoroutineScheduler::Release(CoroutineRecord& r) {
    if (!r.active) return;
    // Cleared before the frames are destroyed, so a Stop made by a destructor in them finds no
    // record.
    r.active = false;
    if (r.owner) --r.owner->_routines;
    r.owner = nullptr;
    r.leaf = {};
    r.root = Coroutine{};  // destroys the frames, the awaited inner routines with them
    // The slot is reused only after the order list has dropped it, so no routine is resumed twice in a frame.
    _pendingFree.push_back(r.slot);
    _orderHasGaps = true;
}

void CoroutineScheduler::Stop(CoroutineHandle handle, const Component* owner) {
    CoroutineRecord* r = Lookup(handle);
    if (!r || (owner && r->owner != owner)) return;
    r->stopped = true;
    if (!r->running) Release(*r);
}

void CoroutineScheduler::StopAll(Component& owner) {
    // The owner's count spares a walk over every routine when it has none. Release leaves the
    // order list untouched, so calling it inside the loop is fine.
    if (owner._routines == 0) return;
    for (std::uint32_t slot : _order) {
        CoroutineRecord& r = *_records[slot];
        if (!r.active || r.owner != &owner) continue;
        r.stopped = true;
        if (!r.running) Release(r);
    }
}

bool CoroutineScheduler::IsRunning(CoroutineHandle handle) const {
    const CoroutineRecord* r = Lookup(handle);
    // A routine that has been stopped but is still executing already counts as not running.
    return r && !r->stopped;
}

bool CoroutineScheduler::Ready(const CoroutineRecord& r) const {
    // Even a condition that already holds waits for a later frame.
    if (r.suspendFrame == Time::frameCount()) return false;
    switch (r.wait) {
        case WaitKind::None:
        case WaitKind::NextFrame: return true;
        case WaitKind::ScaledTime: return Time::time() >= r.until;
        case WaitKind::RealTime: return Time::unscaledTime() >= r.until;
        case WaitKind::Condition: return r.test(r.context);
    }
    return true;
}

void CoroutineScheduler::ResumeAll() {
    // Routines started during the loop are appended past this count and have already run to their
    // first wait. Indexing is needed because appending may reallocate the list.
    const std::size_t count = _order.size();
    for (std::size_t i = 0; i < count; ++i) {
        CoroutineRecord& r = *_records[_order[i]];
        if (!r.active || r.stopped || r.running) continue;
        if (Ready(r)) Resume(r);
    }
    if (_orderHasGaps) {
        // Gaps go first and only then do slots become free, which keeps each slot in the list at
        // most once.
        std::erase_if(_order, [this](std::uint32_t slot) { return !_records[slot]->active; });
        _freeSlots.insert(_freeSlots.end(), _pendingFree.begin(), _pendingFree.end());
        _pendingFree.clear();
        _orderHasGaps = false;
    }
}

std::size_t CoroutineScheduler::RunningCount() const {
    std::size_t n = 0;
    for (std::uint32_t slot : _order) n += _records[slot]->active ? 1 : 0;
    return n;
}

}  // namespace rs
