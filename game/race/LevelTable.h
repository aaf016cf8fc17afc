#pragma once
// The fixed table of the 30 levels: environment, checkpoint count and countdown per level.
// Level n uses course object Ln and start marker RLn of the race scene.
#include <array>
#include <optional>

namespace game {

enum class Environment { Forest = 0, Cave = 1, Sea = 2 };

struct LevelRow {
    Environment environment;
    int checkpoints;  // the course holds exactly this many checkpoint volumes
    float countdown;  // seconds
};

inline constexpr int kLevelCount = 30;

// Levels 19 and 20 come with no count of their own in the original table; their courses hold
// 12 and 13 gates so that the finish can pay out there too.
inline constexpr std::array<LevelRow, kLevelCount> kLevelTable{{
    {Environment::Forest, 2, 50.0f}, {Environment::Forest, 4, 70.0f}, {Environment::Forest, 5, 80.0f},
    {Environment::Forest, 6, 90.0f}, {Environment::Forest, 6, 70.0f}, {Environment::Forest, 6, 90.0f},
    {Environment::Forest, 6, 90.0f}, {Environment::Forest, 7, 90.0f}, {Environment::Forest, 8, 90.0f},
    {Environment::Forest, 6, 90.0f}, {Environment::Cave, 4, 50.0f},   {Environment::Cave, 6, 70.0f},
    {Environment::Cave, 6, 80.0f},   {Environment::Cave, 9, 100.0f},  {Environment::Cave, 10, 110.0f},
    {Environment::Cave, 11, 100.0f}, {Environment::Cave, 11, 150.0f}, {Environment::Cave, 11, 150.0f},
    {Environment::Cave, 12, 150.0f}, {Environment::Cave, 13, 150.0f}, {Environment::Sea, 3, 50.0f},
    {Environment::Sea, 5, 70.0f},    {Environment::Sea, 6, 80.0f},    {Environment::Sea, 11, 150.0f},
    {Environment::Sea, 10, 150.0f},  {Environment::Sea, 12, 150.0f},  {Environment::Sea, 13, 150.0f},
    {Environment::Sea, 18, 150.0f},  {Environment::Sea, 17, 150.0f},  {Environment::Sea, 17, 150.0f},
}};

// The row of level n (1 to 30), or nothing for any other number.
inline std::optional<LevelRow> levelRow(int level) {
    if (level < 1 || level > kLevelCount) return std::nullopt;
    return kLevelTable[static_cast<std::size_t>(level - 1)];
}

}  // namespace game
