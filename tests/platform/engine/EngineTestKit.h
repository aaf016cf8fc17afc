#pragma once
// Small probes for engine tests: a component that writes down which hooks ran, in order.
#include <string>
#include <vector>

#include "game/platform/engine/Component.h"
#include "game/platform/engine/SceneObject.h"

namespace platform::testing {

class HookProbe : public Component {
public:
    explicit HookProbe(std::vector<std::string>* journal, std::string label = "probe")
        : journal_(journal), label_(std::move(label)) {}
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("late"); }

private:
    void note(const char* hook) { journal_->push_back(label_ + ":" + hook); }
    std::vector<std::string>* journal_;
    std::string label_;
};

}  // namespace platform::testing
