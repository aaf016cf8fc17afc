#pragma once
// The player's best completed run of each level: its time, its coins and the path it took (the
// ghost). Kept in memory for the run; a file-backed book also writes each new best to the save.
#include <cstdint>
#include <map>
#include <vector>

namespace platform {

struct BestRun {
    int millis = 0;  // elapsed from the start of the race to the finish
    int coins = 0;
    std::vector<std::uint8_t> ghost;  // an encoded GhostTrack; empty when none was kept
};

class BestTimes {
public:
    virtual ~BestTimes() = default;

    // The level's best run, or null when it was never completed.
    const BestRun* best(int level) const {
        auto it = runs_.find(level);
        return it == runs_.end() ? nullptr : &it->second;
    }
    // Replaces the level's best; whether the run is better is the caller's rule.
    void keep(int level, BestRun run) {
        BestRun& kept = runs_[level];
        kept = std::move(run);
        persist(level, kept);
    }

protected:
    virtual void persist(int level, const BestRun& run) {
        (void)level;
        (void)run;
    }
    std::map<int, BestRun> runs_;
};

}  // namespace platform
