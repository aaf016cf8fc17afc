/*
 * Runs coroutines and delayed member calls against the game clock, and recycles coroutine frames
 * through free lists. start runs a routine at once up to its first wait; the await_transform
 * overloads note in the promise when it is due, and resumeDue later resumes it. Routines and
 * callbacks may start or stop others while the lists are being walked, so stopped entries are only
 * blanked, and compact erases them at the end of resumeDue.
 */
#include "platform/engine/Scheduler.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "platform/services/Time.h"

namespace platform {

namespace {

// Frames are recycled in 64-byte size classes up to 4 KiB; larger frames go to the heap.
constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClassCount = 64;

// A released frame's own memory holds the link to the next free one, so the lists need no storage
// beyond their heads.
struct FreeFrame {
    FreeFrame* next;
};

// One set of lists is shared by all routines, without a lock, so frames must be allocated and
// released on one thread.
std::array<FreeFrame*, kClassCount>& freeLists() {
    static std::array<FreeFrame*, kClassCount> lists{};
    return lists;
}

// Rounds up: 100 bytes give (100 + 63) / 64 = class 2, a block of 128 bytes. The largest recycled
// class is 63, which is 4032 bytes.
std::size_t sizeClass(std::size_t size) { return (size + kClassBytes - 1) / kClassBytes; }

// Frame lengths are floats (0.02f is a hair under 0.02), so a wait that is due to the
// microsecond counts as over: a 1 s wait stepped at 0.02 s ends on the 50th frame, not the 51st.
constexpr double kDueTolerance = 1e-6;

}  // namespace

void* RoutinePool::allocate(std::size_t size) {
    const std::size_t cls = sizeClass(size);
    if (cls >= kClassCount) return ::operator new(size);
    FreeFrame*& head = freeLists()[cls];
    if (head) {
        FreeFrame* frame = head;
        head = frame->next;
        return frame;
    }
    // Allocates the full class size, not just the size asked for, because the block may later
    // serve any frame of the same class.
    return ::operator new(cls* kClassBytes);
}

void RoutinePool::release(void* frame, std::size_t size) noexcept {
    // The size must be the one given to allocate: it alone decides whether the block goes back to
    // the heap or onto a list, and onto which list. Listed blocks are kept for reuse and not
    // handed back to the heap.
    const std::size_t cls = sizeClass(size);
    if (cls >= kClassCount) {
        ::operator delete(frame);
        return;
    }
    auto* node = static_cast<FreeFrame*>(frame);
    node->next = freeLists()[cls];
    freeLists()[cls] = node;
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = Wait::Seconds;
    // An absolute time on the scheduler's clock, so resumeDue needs no countdown. It relies on
    // start having set the promise's scheduler before the first resume.
    wakeAt = scheduler->now() + static_cast<double>(w.seconds);
    return {};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(NextFrame) {
    wait = Wait::Frame;
    // A routine that waits during frame 10 gets wakeFrame 11, so it is not due again in frame 10
    // even if resumeDue has yet to reach it.
    wakeFrame = scheduler->frame() + 1;
    return {};
}

Scheduler::Scheduler(const Time& time) : time_(time) {
    routines_.reserve(256);
    delayed_.reserve(64);
}

Scheduler::~Scheduler() { clear(); }

double Scheduler::now() const { return time_.time(); }
std::uint64_t Scheduler::frame() const { return time_.frameCount(); }

void Scheduler::start(Component& owner, Routine routine) {
    // Takes the coroutine handle out of the Routine: from here on the scheduler destroys the
    // frame. An empty routine is ignored.
    Routine::Handle handle = routine.release();
    if (!handle) return;
    handle.promise().scheduler = this;
    routines_.push_back({handle, &owner});
    resume(routines_.size() - 1);
}

void Scheduler::resume(std::size_t index) {
    Routine::Handle handle = routines_[index].handle;
    // A routine may call start, which resumes another routine inside this call. The outer
    // routine's handle and kill flag are therefore kept in locals and put back once the inner one
    // suspends or ends.
    Routine::Handle outer = std::exchange(running_, handle);
    bool outerKilled = std::exchange(runningKilled_, false);
    // Clears the old wait, so that a routine which suspends without setting a new one does not
    // look due.
    handle.promise().wait = Routine::promise_type::Wait::None;
    handle.resume();
    // The vector may have grown while the routine ran: look the entry up again by handle.
    bool killed = runningKilled_;
    running_ = outer;
    runningKilled_ = outerKilled;
    if (killed || handle.done()) {
        handle.destroy();
        // The entry may be gone altogether if clear ran in the meantime, hence the check against
        // end.
        auto it = std::find_if(routines_.begin(), routines_.end(), [&](const Entry& e) { return e.handle == handle; });
        if (it != routines_.end()) it->handle = {};
    }
}

void Scheduler::resumeDue() {
    // The loops go by index up to the size at the start: the vectors may reallocate while a
    // routine or call runs, and work appended meanwhile is left for a later pass.
    const std::size_t routineCountAtStart = routines_.size();
    for (std::size_t i = 0; i < routineCountAtStart; ++i) {
        Routine::Handle handle = routines_[i].handle;
        if (!handle) continue;
        const auto& promise = handle.promise();
        const bool due =
            (promise.wait == Routine::promise_type::Wait::Seconds && now() + kDueTolerance >= promise.wakeAt) ||
            (promise.wait == Routine::promise_type::Wait::Frame && frame() >= promise.wakeFrame);
        if (due) resume(i);
    }
    const std::size_t delayedCountAtStart = delayed_.size();
    for (std::size_t i = 0; i < delayedCountAtStart; ++i) {
        if (!delayed_[i].owner || now() + kDueTolerance < delayed_[i].wakeAt) continue;
        // Works on a copy with the entry already blanked. The call may add delayed calls and so
        // move the vector, and a blank owner keeps this entry from firing twice.
        DelayedCall call = delayed_[i];
        delayed_[i].owner = nullptr;
        call.run(call.owner, call.method);
    }
    compact();
}

void Scheduler::compact() {
    // erase_if keeps the order of the remaining entries, so routines due in the same pass resume
    // in the order they were started.
    std::erase_if(routines_, [](const Entry& e) { return !e.handle; });
    std::erase_if(delayed_, [](const DelayedCall& c) { return !c.owner; });
}

void Scheduler::stopRoutines(const Component& owner) {
    for (Entry& entry : routines_) {
        if (entry.owner != &owner || !entry.handle) continue;
        // A coroutine must not be destroyed while it is executing, so the running one is only
        // flagged here and resume destroys it afterwards. Entries stay in the list, since
        // resumeDue may be iterating over it.
        if (entry.handle == running_) {
            runningKilled_ = true;  // destroyed once it suspends
        } else {
            entry.handle.destroy();
            entry.handle = {};
        }
    }
}

void Scheduler::forget(const Component& owner) {
    // stopRoutines leaves delayed calls pending; forget drops those as well, because they hold a
    // pointer to the component.
    stopRoutines(owner);
    for (DelayedCall& call : delayed_) {
        if (call.owner == &owner) call.owner = nullptr;
    }
}

void Scheduler::clear() {
    for (Entry& entry : routines_) {
        if (entry.handle && entry.handle != running_) entry.handle.destroy();
        entry.handle = {};
    }
    routines_.clear();
    delayed_.clear();
}

std::size_t Scheduler::routineCount() const {
    // Counts live handles rather than using the size, because blanked entries stay until the next
    // compact.
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const Entry& e) { return bool(e.handle); }));
}

std::size_t Scheduler::delayedCount() const {
    return static_cast<std::size_t>(
        std::count_if(delayed_.begin(), delayed_.end(), [](const DelayedCall& c) { return c.owner != nullptr; }));
}

}  // namespace platform
