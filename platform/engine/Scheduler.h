#pragma once
// Runs routines and delayed calls between frames, on scaled game time. Each belongs to a
// component: routines stop when its object is hidden, both die with the component.
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/engine/Routine.h"

namespace platform {

class Component;
class Time;

class Scheduler {
public:
    explicit Scheduler(const Time& time);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void start(Component& owner, Routine routine);

    template <class T>
    void invoke(T& owner, void (T::*method)(), float seconds) {
        DelayedCall call;
        call.owner = &owner;
        call.wakeAt = now() + static_cast<double>(seconds);
        static_assert(sizeof(method) <= sizeof(call.method));
        std::memcpy(call.method.data(), &method, sizeof(method));
        call.run = [](Component* target, const std::array<unsigned char, 16>& stored) {
            void (T::*m)();
            std::memcpy(&m, stored.data(), sizeof(m));
            (static_cast<T*>(target)->*m)();
        };
        delayed_.push_back(call);
    }

    // Step 5 of the frame: resume what is due. Work started meanwhile waits for a later frame.
    void resumeDue();

    void stopRoutines(const Component& owner);  // the object was hidden
    void forget(const Component& owner);        // the component is going away
    void clear();                               // the scene is being unloaded

    std::size_t routineCount() const;
    std::size_t delayedCount() const;

    double now() const;
    std::uint64_t frame() const;

private:
    struct Entry {
        Routine::Handle handle;
        Component* owner;
    };
    struct DelayedCall {
        Component* owner = nullptr;
        double wakeAt = 0.0;
        std::array<unsigned char, 16> method{};
        void (*run)(Component*, const std::array<unsigned char, 16>&) = nullptr;
    };

    void resume(std::size_t index);
    void compact();

    const Time& time_;
    std::vector<Entry> routines_;
    std::vector<DelayedCall> delayed_;
    Routine::Handle running_{};
    bool runningKilled_ = false;
};

}  // namespace platform
