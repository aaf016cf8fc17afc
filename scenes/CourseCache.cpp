/*
 * Keeps one slot per level behind a single mutex and fills it from disk on the first request. A
 * failed load fills its slot too, so later requests get the stored error without touching the
 * file. The lock is held through the load, so two threads cannot both parse a level.
 */
#include "scenes/CourseCache.h"

#include <array>
#include <mutex>
#include <optional>

#include "game/race/LevelTable.h"

namespace scenes {
namespace {

struct Entry {
    bool parsed = false;
    std::optional<CourseDef> course;
    std::string error;
};

struct Cache {
    std::mutex mutex;
    std::array<Entry, game::kLevelCount> entries;
    std::size_t parses = 0;
};

Cache& cache() {
    static Cache instance;
    return instance;
}

}  // namespace

const CourseDef* shippedCourse(int level, std::string* error) {
    if (level < 1 || level > game::kLevelCount) {
        if (error) *error = "no course for level " + std::to_string(level);
        return nullptr;
    }
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    Entry& entry = c.entries[static_cast<std::size_t>(level - 1)];
    if (!entry.parsed) {
        entry.course = loadCourse(courseFilePath(level), &entry.error);
        entry.parsed = true;
        ++c.parses;
    }
    if (!entry.course && error) *error = entry.error;
    // Points into the static array; a parsed slot is not written again, so the pointer outlives
    // the lock.
    return entry.course ? &*entry.course : nullptr;
}

std::size_t shippedCourseParses() {
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    return c.parses;
}

}  // namespace scenes
