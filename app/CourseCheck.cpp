/*
 * Prints one line for each course check, carrying on past failures so that every result is shown
 * before the status is returned.
 */
#include "app/CourseCheck.h"

#include <cstdio>

#include "scenes/CourseValidator.h"

namespace app {

int runCourseCheck() {
    bool allGood = true;
    for (const scenes::CourseCheck& check : scenes::checkAllCourses()) {
        std::printf("%s\n", scenes::formatCourseCheck(check).c_str());
        allGood = allGood && check.ok;
    }
    return allGood ? 0 : 1;
}

}  // namespace app
