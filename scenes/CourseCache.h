#pragma once
// The shipped course files, each parsed once per process, the first time a race scene (or
// anything else) asks for it; every later race scene, a restart included, builds from memory.
#include <cstddef>
#include <string>

#include "scenes/CourseLoader.h"

namespace scenes {

// The course of `level` (1 to 30) from scenes/courses, or null when the file failed to load,
// with its error line in `error`. The course stays valid until the process ends.
const CourseDef* shippedCourse(int level, std::string* error);

// How many course files this process has parsed: at most one per level.
std::size_t shippedCourseParses();

}  // namespace scenes
