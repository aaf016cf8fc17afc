#pragma once
// Components in creation order, kept sorted by it, that may change while a phase walks them.
// A component that leaves turns its entry into a hole (order kept) until the walk ends; one
// that joins at or before the walk's position shifts the walk on with it, so a walk neither
// repeats nor skips anyone and reaches a newcomer only if it comes later in creation order,
// as a walk over every component would.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class Component;

class ComponentList {
public:
    void reserve(std::size_t count) { entries_.reserve(count); }
    void insert(Component& component, std::uint32_t order);
    void erase(const Component& component, std::uint32_t order);
    std::size_t size() const { return entries_.size() - holes_; }

    template <class Visit>
    void walk(Visit visit) {
        for (walking_ = 0; walking_ < entries_.size(); ++walking_) {
            if (Component* c = entries_[walking_].component) visit(*c);
        }
        walking_ = kNotWalking;
        closeHoles();
    }

private:
    struct Entry {
        std::uint32_t order = 0;
        Component* component = nullptr;
    };
    static constexpr std::size_t kNotWalking = static_cast<std::size_t>(-1);

    std::vector<Entry>::iterator find(std::uint32_t order);
    void closeHoles();

    std::vector<Entry> entries_;
    std::size_t walking_ = kNotWalking;
    std::size_t holes_ = 0;
};

}  // namespace platform
