/*
 * Sets up the race for the stored level number and then runs its countdown each frame. start()
 * picks the jet ski, reads the level and lets applyLevelRow() fill the counters, the clock and the
 * scene, and only then puts the checkpoint count in the store. update() reads that stored count
 * back for its label, so the store, not chk, carries the current number. Each frame ends in
 * failRace(), in the low-time warning that TimeLess() later hides, or in neither.
 */
#include "game/race/Level_Manager.h"

#include <stdexcept>
#include <string>

#include "game/progress/Keys.h"
#include "game/race/LevelTable.h"
#include "game/race/RaceReport.h"
#include "game/race/RaceScene.h"
#include "game/race/SceneData.h"
#include "game/race/VehicleChoice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/widgets/Text.h"

namespace game {

namespace {

using ObjectField = platform::SceneObject* Level_Manager::*;

// Entry i belongs to level i + 1: course(7) reads index 6, which is L7. Keep the order by level
// number. An entry left out would still compile and leave a null member pointer at the end.
constexpr std::array<ObjectField, kLevelCount> kCourseFields{
    &Level_Manager::L1,  &Level_Manager::L2,  &Level_Manager::L3,  &Level_Manager::L4,  &Level_Manager::L5,
    &Level_Manager::L6,  &Level_Manager::L7,  &Level_Manager::L8,  &Level_Manager::L9,  &Level_Manager::L10,
    &Level_Manager::L11, &Level_Manager::L12, &Level_Manager::L13, &Level_Manager::L14, &Level_Manager::L15,
    &Level_Manager::L16, &Level_Manager::L17, &Level_Manager::L18, &Level_Manager::L19, &Level_Manager::L20,
    &Level_Manager::L21, &Level_Manager::L22, &Level_Manager::L23, &Level_Manager::L24, &Level_Manager::L25,
    &Level_Manager::L26, &Level_Manager::L27, &Level_Manager::L28, &Level_Manager::L29, &Level_Manager::L30,
};

constexpr std::array<ObjectField, kLevelCount> kStartMarkerFields{
    &Level_Manager::RL1,  &Level_Manager::RL2,  &Level_Manager::RL3,  &Level_Manager::RL4,  &Level_Manager::RL5,
    &Level_Manager::RL6,  &Level_Manager::RL7,  &Level_Manager::RL8,  &Level_Manager::RL9,  &Level_Manager::RL10,
    &Level_Manager::RL11, &Level_Manager::RL12, &Level_Manager::RL13, &Level_Manager::RL14, &Level_Manager::RL15,
    &Level_Manager::RL16, &Level_Manager::RL17, &Level_Manager::RL18, &Level_Manager::RL19, &Level_Manager::RL20,
    &Level_Manager::RL21, &Level_Manager::RL22, &Level_Manager::RL23, &Level_Manager::RL24, &Level_Manager::RL25,
    &Level_Manager::RL26, &Level_Manager::RL27, &Level_Manager::RL28, &Level_Manager::RL29, &Level_Manager::RL30,
};

constexpr float kFailureThreshold = 0.0f;
constexpr float kWarningThreshold = 10.0f;
// Almost frozen, but not zero: one real second becomes 0.00001 s of game time.
constexpr float kFailureTimeScale = 0.00001f;
constexpr float kWarningSeconds = 5.0f;

// Checked in every build: a builder asking for level 0 or 31 would write past the fields.
std::size_t rowIndex(int level) {
    if (level < 1 || level > kLevelCount) throw std::out_of_range("no level " + std::to_string(level));
    return static_cast<std::size_t>(level - 1);
}

}  // namespace

// Returns the field itself, so a builder can assign through it: course(3) = object sets L3. Any
// level outside 1 to 30 throws.
platform::SceneObject*& Level_Manager::course(int level) { return this->*kCourseFields[rowIndex(level)]; }
platform::SceneObject*& Level_Manager::startMarker(int level) { return this->*kStartMarkerFields[rowIndex(level)]; }

void Level_Manager::start() {
    SlectedCarIndex = chosenVehicleIndex(store(), log(), Vichale);
    a = store().getInt(keys::kLevels);
    log().line("a = " + std::to_string(a));
    // Must come before the store and label writes below, which use the chk and Totalchk it sets.
    // For a level outside the table they use the scene's values instead.
    applyLevelRow();
    store().setInt(keys::kChk, chk);
    setLabel(Tchk, platform::formatInt(Totalchk, labelBuffer_));
}

// A number outside the table leaves the scene's own values, course and jet ski as they are.
void Level_Manager::applyLevelRow() {
    const std::optional<LevelRow> row = levelRow(a);
    if (!row) return;
    chk = row->checkpoints;
    Totalchk = row->checkpoints;
    time = row->countdown;
    // levelRow() accepted the number, so a is 1 to 30 here and neither course() nor startMarker()
    // can throw.
    show(course(a));
    switch (row->environment) {
        case Environment::Forest:
            show(ForestEnvirnment);
            break;
        case Environment::Cave:
            show(CaveEnvirnment);
            break;
        case Environment::Sea:
            show(SeaEnvirnment);
            break;
    }
    // Null when the list is empty or the entry is, since SlectedCarIndex falls back to 0 in both
    // cases. The jet ski then isn't moved.
    platform::SceneObject* jetSki = vehicleAt(Vichale, SlectedCarIndex);
    platform::SceneObject* marker = startMarker(a);
    if (jetSki && marker) {
        jetSki->transform().setPosition(marker->transform().position());
        jetSki->transform().setRotation(marker->transform().rotation());
    }
}

void Level_Manager::update() {
    // labelBuffer_ serves this label and the timer label in turn, so each text is handed over
    // before the next one is formatted.
    setLabel(Rchk, platform::formatInt(store().getInt(keys::kChk), labelBuffer_));
    // The clock stops once the jet ski is in the finish with every gate passed: the 4 s of
    // celebration never turn a finish into a time-out.
    if (!(report && report->finished())) time -= engine().time().deltaTime();
    setLabel(Timertext, platform::formatWhole(time, labelBuffer_));
    // Exactly 0 already counts as out of time. This test precedes the warning, so the warning only
    // shows with more than 0 and at most 10 seconds left.
    if (time <= kFailureThreshold) {
        // No guard: a race out of time asks for all of this again every frame until it is left.
        failRace();
        return;
    }
    if (time <= kWarningThreshold && !Timecheck) {
        show(Time_Counter);
        Timecheck = true;
        invoke(&Level_Manager::TimeLess, kWarningSeconds);
    }
}

void Level_Manager::failRace() {
    show(Level_Fail);
    engine().time().setTimeScale(kFailureTimeScale);
    // On later frames fail() returns early because a cause is already stored, so neither the cause
    // nor the sound repeats.
    if (report) report->fail(RaceReport::Failure::TimeUp);  // its sound plays before the silence
    audio().setVolume(0.0f);
    ads().hideBanner();
    ads().showInterstitial(kRacePlacement);
}

void Level_Manager::TimeLess() { hide(Time_Counter); }

}  // namespace game
