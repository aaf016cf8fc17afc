/*
 * Jitters the camera for a while after shake(). lateUpdate() adds an offset to the local position
 * and the next update() takes the same offset off again, so the shifts never add up.
 */
#include "game/race/CameraShake.h"

#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/services/Time.h"

namespace game {

namespace {
// Two unrelated frequencies, so the camera jitters instead of swinging to and fro.
constexpr float kSideHz = 23.0f;
constexpr float kUpHz = 31.0f;
constexpr float kTwoPi = 6.2831853f;
}  // namespace

void CameraShake::shake() {
    left_ = seconds;
    phase_ = 0.0f;
}

void CameraShake::update() {
    transform().localPosition -= offset_;
    offset_ = glm::vec3(0.0f);
}

void CameraShake::lateUpdate() {
    if (left_ <= 0.0f || seconds <= 0.0f) return;
    // Unscaled, so slowed or paused game time does not stretch the shake.
    const float dt = time().unscaledDeltaTime();
    phase_ += dt;
    left_ -= dt;
    if (left_ <= 0.0f) return;
    // Fades linearly: with half of seconds left, the swing is half of strength.
    const float fade = strength * left_ / seconds;
    offset_ = transform().right() * (fade * std::sin(kTwoPi * kSideHz * phase_)) +
              transform().up() * (fade * 0.6f * std::cos(kTwoPi * kUpHz * phase_));
    transform().localPosition += offset_;
}

}  // namespace game
