// libFuzzer entry for the course parser: any bytes must give either a course that holds what
// the level table asks for, or a refusal of one line that names the file. Build and run it as
// docs/courses.md describes; it is not part of the regular build.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "scenes/CourseLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<scenes::CourseDef> course = scenes::parseCourse(text, "level07.json", &error);
    if (!course) {
        if (error.rfind("level07.json: ", 0) != 0 || error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    auto row = game::levelRow(course->level);
    if (course->level != 7 || !row || course->checkpoints.size() != static_cast<std::size_t>(row->checkpoints))
        std::abort();
    for (const scenes::LanePoint& p : course->lane)
        if (!std::isfinite(p.position.x) || !std::isfinite(p.position.z) || !(p.width > 0.0f)) std::abort();
    return 0;
}
