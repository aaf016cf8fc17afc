#pragma once
// Checks that a course can be raced as the level table wants it: the right number of gates in
// driving order inside the lane, a clear start, a free path past every obstacle to the finish,
// coins clear of the obstacles, banks and water that stay off the lane (the water behind the
// bank, where there is one), and a lane short enough for the countdown.
#include <string>
#include <vector>

#include "scenes/CourseLoader.h"

namespace scenes {

// The average speed of the slowest jet ski round a course, and the share of the countdown the
// lane may take at that speed: what is left over is the margin for mistakes.
inline constexpr float kCourseSpeed = 11.0f;
inline constexpr float kCountdownShare = 0.6f;

inline constexpr float kMinTurnRadius = 30.0f;
inline constexpr float kStartClearance = 25.0f;
inline constexpr float kGateClearance = 8.0f;
inline constexpr float kFreePassage = 6.0f;
// A coin this far from every obstacle's footprint is taken without a hit.
inline constexpr float kCoinClearance = 4.0f;

struct CourseCheck {
    int level = 0;
    bool ok = false;
    std::string message;  // the first fault found; empty when ok
};

// The longest lane that the level's countdown allows.
float laneBudget(int level);

CourseCheck checkCourse(const CourseDef& course);
// Loads and checks the 30 shipped course files, in level order.
std::vector<CourseCheck> checkAllCourses();
// "level 07: ok" or "level 07: FAIL <message>".
std::string formatCourseCheck(const CourseCheck& check);

}  // namespace scenes
