// Cost of one race frame on a busy course: 30 checkpoint gates, 100 spinning coins and 100
// obstacles along a lane, the clock counting down and the jet ski driving up and down the
// lane between them at full throttle (close enough for the physics to consider them, never
// touching), put back on the start of the lane when it reaches the end.
#include <benchmark/benchmark.h>

#include <string>

#include "game/platform/engine/AudioSource.h"
#include "game/platform/engine/Engine.h"
#include "game/platform/physics/Collider.h"
#include "game/platform/physics/PhysicsWorld.h"
#include "game/platform/physics/RigidBody.h"
#include "game/platform/vehicle/ChaseCamera.h"
#include "game/platform/vehicle/JetSkiController.h"
#include "game/platform/widgets/Button.h"
#include "game/platform/widgets/Slider.h"
#include "game/platform/widgets/Text.h"
#include "game/progress/Keys.h"
#include "game/race/ChangeControl.h"
#include "game/race/Check_Points.h"
#include "game/race/Game_Play.h"
#include "game/race/JetSky_Colliders.h"
#include "game/race/Level_Manager.h"
#include "game/race/rotate.h"
#include "game/race/star.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kLaneLength = 300.0f;

platform::SceneObject& hidden(platform::Scene& s, std::string name, platform::SceneObject* parent = nullptr) {
    platform::SceneObject& o = s.create(std::move(name), parent);
    o.setActive(false);
    return o;
}

platform::Collider& addVolume(platform::SceneObject& object, bool trigger, glm::vec3 size) {
    auto& collider = object.addComponent<platform::Collider>();
    collider.isTrigger = trigger;
    collider.size = size;
    return collider;
}

struct BusyRace {
    game::Level_Manager* manager = nullptr;
    platform::SceneObject* jetSki = nullptr;
    int laps = 0;

    explicit BusyRace(platform::Engine& engine) {
        engine.store().setInt(game::keys::kLevels, 28);
        engine.buildScene([&](platform::Scene& s) {
            manager = &s.create("Level_Manager").addComponent<game::Level_Manager>();
            platform::SceneObject& course = hidden(s, "L28");
            manager->L28 = &course;
            manager->RL28 = &s.create("RL28");
            manager->SeaEnvirnment = &hidden(s, "Sea");
            manager->Level_Fail = &hidden(s, "Level_Fail");
            manager->Time_Counter = &hidden(s, "Time_Counter");
            manager->Timertext = &s.create("Timertext").addComponent<platform::Text>();
            manager->Tchk = &s.create("Tchk").addComponent<platform::Text>();
            manager->Rchk = &s.create("Rchk").addComponent<platform::Text>();
            auto* gateSound = &s.create("GateSound").addComponent<platform::AudioSource>();
            auto* coinSound = &s.create("CoinSound").addComponent<platform::AudioSource>();

            // Gates stand beside the lane so that the jet ski can pass them for ever.
            for (int i = 0; i < 30; ++i) {
                platform::SceneObject& gate = s.create("Gate" + std::to_string(i), &course);
                gate.transform().localPosition = {6.0f, 0.0f, 10.0f * static_cast<float>(i)};
                addVolume(gate, true, {4.0f, 3.0f, 0.5f});
                gate.addComponent<game::Check_Points>().chack_point = gateSound;
            }
            for (int i = 0; i < 100; ++i) {
                platform::SceneObject& coin = s.create("Coin" + std::to_string(i), &course);
                const float side = i % 2 == 0 ? -3.0f : 3.0f;
                coin.transform().localPosition = {side, 0.5f, 3.0f * static_cast<float>(i)};
                auto& spin = coin.addComponent<game::rotate>();
                spin.RotateAxis = {0.0f, 90.0f, 0.0f};
                spin.Speed = 2.0f;
                coin.addComponent<game::star>().Star = coinSound;
                addVolume(coin, true, {0.8f, 0.8f, 0.8f}).shape = platform::Collider::Shape::Sphere;
            }
            for (int i = 0; i < 100; ++i) {
                platform::SceneObject& rock = s.create("Rock" + std::to_string(i), &course);
                rock.setTag("Hurdal");
                const float side = i % 2 == 0 ? -8.0f : 8.0f;
                rock.transform().localPosition = {side, 0.0f, 3.0f * static_cast<float>(i) + 1.5f};
                addVolume(rock, i % 4 == 0, {2.0f, 2.0f, 2.0f});
            }

            jetSki = &hidden(s, "JetSki0");
            jetSki->setTag("Player");
            jetSki->addComponent<platform::RigidBody>();
            addVolume(*jetSki, false, {1.0f, 1.0f, 2.5f});
            auto& throttle = s.create("Throttle").addComponent<platform::Button>();
            throttle.setHeld(true);
            jetSki->addComponent<platform::JetSkiController>().throttle = &throttle;
            auto& damage = jetSki->addComponent<game::JetSky_Colliders>();
            damage.Fail_panel = &hidden(s, "Fail_panel");
            damage.Warning = &hidden(s, "Warning");
            damage.sliderhealth = &s.create("Health").addComponent<platform::Slider>();
            damage.sliderhealth->maxValue = 100.0f;
            manager->Vichale = {jetSki};

            auto& camera = s.create("CarCamera").addComponent<platform::ChaseCamera>();
            auto& gamePlay = s.create("Game_Play").addComponent<game::Game_Play>();
            gamePlay.Vichale = {jetSki};
            gamePlay._carCamera = &camera.sceneObject();
            s.create("Steering").addComponent<game::ChangeControl>();
        });
    }

    // Back to the start of the lane at its end, and a clock that never runs out.
    void steer() {
        const glm::vec3 p = jetSki->transform().position();
        if (p.z > kLaneLength) {
            jetSki->transform().setPosition({p.x, p.y, 0.0f});
            ++laps;
        }
        if (manager->time < 20.0f) manager->time = 150.0f;
    }
};

void BM_RaceFrame(benchmark::State& state) {
    platform::Engine engine;
    BusyRace race(engine);
    for (int i = 0; i < 120; ++i) {
        race.steer();
        engine.step(kFrame);
    }
    for (auto _ : state) {
        race.steer();
        engine.step(kFrame);
    }
    const auto& stats = engine.scene().physics().stats();
    state.counters["colliders"] = static_cast<double>(stats.colliders);
    state.counters["candidate_pairs"] = static_cast<double>(stats.candidatePairs);
    state.counters["components"] = static_cast<double>(engine.scene().componentCount());
    state.counters["laps"] = race.laps;                               // the jet ski really drove the lane
    state.counters["chk"] = engine.store().getInt(game::keys::kChk);  // 18: no gate was touched
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaceFrame);

}  // namespace
