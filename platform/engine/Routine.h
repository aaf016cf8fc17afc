#pragma once
// Scheduled routines: C++20 coroutines that wait for scaled seconds or for the next frame.
//
//   platform::Routine Warning_wait() { show(); co_await platform::WaitForSeconds{1}; hide(); }
//   startRoutine(Warning_wait());   // runs to its first co_await at once
//
// Frames come from a pool, so a routine started every frame allocates nothing once warm.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace platform {

class Scheduler;

struct WaitForSeconds {
    float seconds;
};
struct NextFrame {};

// Recycles coroutine frames by size class; never returns memory to the system.
class RoutinePool {
public:
    static void* allocate(std::size_t size);
    static void release(void* frame, std::size_t size) noexcept;
};

class Routine {
public:
    struct promise_type {
        enum class Wait { None, Seconds, Frame };
        Scheduler* scheduler = nullptr;
        Wait wait = Wait::None;
        double wakeAt = 0.0;
        std::uint64_t wakeFrame = 0;

        Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }

        static void* operator new(std::size_t size) { return RoutinePool::allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { RoutinePool::release(frame, size); }

        struct Suspend {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Suspend await_transform(WaitForSeconds w);
        Suspend await_transform(NextFrame);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    // Hands the frame over to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

}  // namespace platform
