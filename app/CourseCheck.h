#pragma once
// jetski --check-courses: one line per level, exit status 1 on any failure.
namespace app {
int runCourseCheck();
}
