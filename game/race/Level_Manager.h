#pragma once
// The race scene's controller: turns the level chosen in the menu into a race (course,
// environment, start marker, checkpoint count, countdown) and then runs the race clock,
// failing the race when it runs out and warning once per process when 10 s are left.
#include <array>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/services/NumberFormat.h"

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

namespace game {

class RaceReport;

class Level_Manager : public platform::Component {
public:
    // Course objects of levels 1 to 30, hidden until set-up shows the chosen one.
    platform::SceneObject *L1 = nullptr, *L2 = nullptr, *L3 = nullptr, *L4 = nullptr, *L5 = nullptr, *L6 = nullptr,
                          *L7 = nullptr, *L8 = nullptr, *L9 = nullptr, *L10 = nullptr, *L11 = nullptr, *L12 = nullptr,
                          *L13 = nullptr, *L14 = nullptr, *L15 = nullptr, *L16 = nullptr, *L17 = nullptr,
                          *L18 = nullptr, *L19 = nullptr, *L20 = nullptr, *L21 = nullptr, *L22 = nullptr,
                          *L23 = nullptr, *L24 = nullptr, *L25 = nullptr, *L26 = nullptr, *L27 = nullptr,
                          *L28 = nullptr, *L29 = nullptr, *L30 = nullptr;
    // Start markers of levels 1 to 30; only their world pose is read.
    platform::SceneObject *RL1 = nullptr, *RL2 = nullptr, *RL3 = nullptr, *RL4 = nullptr, *RL5 = nullptr,
                          *RL6 = nullptr, *RL7 = nullptr, *RL8 = nullptr, *RL9 = nullptr, *RL10 = nullptr,
                          *RL11 = nullptr, *RL12 = nullptr, *RL13 = nullptr, *RL14 = nullptr, *RL15 = nullptr,
                          *RL16 = nullptr, *RL17 = nullptr, *RL18 = nullptr, *RL19 = nullptr, *RL20 = nullptr,
                          *RL21 = nullptr, *RL22 = nullptr, *RL23 = nullptr, *RL24 = nullptr, *RL25 = nullptr,
                          *RL26 = nullptr, *RL27 = nullptr, *RL28 = nullptr, *RL29 = nullptr, *RL30 = nullptr;
    platform::SceneObject* Truck = nullptr;  // kept for the scene; nothing reads it
    float time = 0.0f;                       // seconds left on the clock
    platform::Text* Timertext = nullptr;
    static inline bool Timecheck = false;  // the low-time warning was given in this process
    bool True = false;                     // kept for the scene; nothing reads it
    platform::SceneObject* ForestEnvirnment = nullptr;
    platform::SceneObject* CaveEnvirnment = nullptr;
    platform::SceneObject* SeaEnvirnment = nullptr;
    platform::SceneObject* Level_Fail = nullptr;
    platform::SceneObject* Time_Counter = nullptr;

private:
    int a = 0;  // level number read at set-up

public:
    platform::Text* Tchk = nullptr;
    platform::Text* Rchk = nullptr;
    int Totalchk = 0;
    int chk = 0;
    std::vector<platform::SceneObject*> Vichale;
    RaceReport* report = nullptr;  // stops the clock at the finish; told why the run failed

    void start() override;
    void update() override;
    void TimeLess();

    // Level n's course object and start marker fields, by number, for scene builders.
    platform::SceneObject*& course(int level);
    platform::SceneObject*& startMarker(int level);

private:
    void applyLevelRow();
    void failRace();

    int SlectedCarIndex = 0;
    platform::NumberBuffer labelBuffer_{};
};

}  // namespace game
