#include "platform/engine/ComponentList.h"

namespace platform {

std::vector<ComponentList::Entry>::iterator ComponentList::find(std::uint32_t order) {
    return std::lower_bound(entries_.begin(), entries_.end(), order,
                            [](const Entry& entry, std::uint32_t o) { return entry.order < o; });
}

// Most components join as they are created, at the end; one shown again goes back to its place.
void ComponentList::insert(Component& component, std::uint32_t order) {
    auto at = find(order);
    if (at != entries_.end() && at->order == order) {
        if (!at->component) --holes_;  // back into its own hole
        at->component = &component;
        return;
    }
    const auto index = static_cast<std::size_t>(at - entries_.begin());
    entries_.insert(at, Entry{order, &component});
    if (walking_ != kNotWalking && index <= walking_) ++walking_;
}

void ComponentList::erase(const Component& component, std::uint32_t order) {
    auto at = find(order);
    if (at == entries_.end() || at->component != &component) return;
    at->component = nullptr;
    ++holes_;  // closed at the end of the next walk: hiding a whole course stays linear
}

void ComponentList::closeHoles() {
    if (holes_ == 0) return;
    std::erase_if(entries_, [](const Entry& entry) { return entry.component == nullptr; });
    holes_ = 0;
}

}  // namespace platform
