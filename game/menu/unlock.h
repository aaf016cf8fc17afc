#pragma once
// Opens the levels reached so far in each level list by hiding their lock markers. The race's
// finish records the last level reached per environment; this keeps the furthest one seen in a
// status key of its own and opens every level up to the one after it.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace platform {
class SceneObject;
}

namespace game {

class unlock : public platform::Component {
public:
    std::vector<platform::SceneObject*> Locks;   // forest levels 1 to 10, in level order
    std::vector<platform::SceneObject*> Locks1;  // cave levels 11 to 20
    std::vector<platform::SceneObject*> Locks2;  // sea levels 21 to 30

    void start() override;

private:
    void hideLocksUpToStatus(const std::vector<platform::SceneObject*>& locks, std::string_view statusKey);

    std::int32_t loci = 0;
    std::int32_t loci1 = 0;
    std::int32_t loci2 = 0;
};

}  // namespace game
