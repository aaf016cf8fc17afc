#pragma once
// Small probes for engine tests: a component that writes down which hooks ran, in order,
// beside the trigger entries it hears of and the frames its routine resumes in.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"

namespace platform::testing {

class HookProbe : public Component {
public:
    explicit HookProbe(std::vector<std::string>* journal, std::string label = "probe")
        : journal_(journal), label_(std::move(label)) {}
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void start() override {
        note("start");
        if (resumesEveryFrame) startRoutine(everyFrame());
    }
    void update() override { note("update"); }
    void lateUpdate() override { note("late"); }
    void onTriggerEnter(Collider&) override { note("trigger"); }

    bool resumesEveryFrame = false;  // start() starts a routine that notes each resumption

private:
    Routine everyFrame() {
        for (;;) {
            co_await NextFrame{};
            note("routine");
        }
    }
    void note(const char* hook) { journal_->push_back(label_ + ":" + hook); }
    std::vector<std::string>* journal_;
    std::string label_;
};

}  // namespace platform::testing
