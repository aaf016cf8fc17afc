/*
 * Turns its object through a chain of routines: each waits one frame, rotates by the frame's time
 * and starts the next.
 */
#include "game/race/rotate.h"

#include "platform/engine/Transform.h"
#include "platform/services/Time.h"

namespace game {

void rotate::start() { startSpinning(); }

void rotate::startSpinning() { startRoutine(rotateobject()); }

platform::Routine rotate::rotateobject() {
    co_await platform::NextFrame{};
    transform().rotate(RotateAxis * Speed * time().deltaTime());
    startSpinning();
}

}  // namespace game
