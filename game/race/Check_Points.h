#pragma once
// A checkpoint gate of a course: the player's jet ski passing it reveals the next object of
// the course and counts one checkpoint off the race's stored remainder.
#include "platform/engine/Component.h"

namespace platform {
class AudioSource;
class SceneObject;
}  // namespace platform

namespace game {

class Check_Points : public platform::Component {
public:
    platform::SceneObject* next1 = nullptr;        // the next object of the course
    platform::AudioSource* chack_point = nullptr;  // on an object that outlives this gate

    // Keeps no passed flag: every "Player" collider that enters before the gate leaves counts.
    void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace game
