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
    // Visible to the next getInt at once. The file store commits it before it returns (it
    // survives the game crashing), unless a StoreBatch is open: then it goes with the batch.
    virtual void setInt(std::string_view key, int value) = 0;
    // Makes everything written so far survive a power cut as well. Called at the moments that
    // matter: a scene load, the window losing focus, the end of a batch, exit.
    virtual void flush() {}
    // True while writes are failing (a full disk) and values wait in memory.
    virtual bool savingFails() const { return false; }

    // Use StoreBatch rather than calling these; they nest, and only the outermost end commits.
    virtual void beginBatch() {}
    virtual void endBatch() {}
};

// Values that belong together (a purchase: the balance and what it bought; a finish payout)
// reach the file in one transaction when the outermost batch ends, and are flushed then: a
// crash or a failed write keeps all of them or none.
class StoreBatch {
public:
    explicit StoreBatch(Store& store) : store_(store) { store_.beginBatch(); }
    ~StoreBatch() { store_.endBatch(); }
    StoreBatch(const StoreBatch&) = delete;
    StoreBatch& operator=(const StoreBatch&) = delete;

private:
    Store& store_;
};

// A store that lives in memory only, for tests, benchmarks and runs that must not touch a save.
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
