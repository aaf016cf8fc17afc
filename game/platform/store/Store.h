#pragma once
// The persistent key-value store of integers: the game's only saved state.
#include <map>
#include <string>
#include <string_view>

namespace platform {

class Store {
public:
    virtual ~Store() = default;
    // A key that was never written reads as the fallback.
    virtual int getInt(std::string_view key, int fallback = 0) = 0;
    // Durable before it returns (for the file store); visible to the next getInt at once.
    virtual void setInt(std::string_view key, int value) = 0;
};

// A store that lives in memory only, for tests and benchmarks.
class MemoryStore final : public Store {
public:
    int getInt(std::string_view key, int fallback = 0) override {
        auto it = values_.find(key);
        return it == values_.end() ? fallback : it->second;
    }
    void setInt(std::string_view key, int value) override {
        auto it = values_.find(key);
        if (it == values_.end()) {
            values_.emplace(std::string(key), value);
        } else {
            it->second = value;
        }
    }
    bool has(std::string_view key) const { return values_.find(key) != values_.end(); }

private:
    std::map<std::string, int, std::less<>> values_;
};

}  // namespace platform
