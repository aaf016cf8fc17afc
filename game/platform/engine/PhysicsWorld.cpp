/*
 * Accepts a fixed step and leaves the world's state unchanged.
 */
#include "game/platform/engine/PhysicsWorld.h"

namespace platform {

void PhysicsWorld::step(float dt) { (void)dt; (void)engine_; }

}  // namespace platform
