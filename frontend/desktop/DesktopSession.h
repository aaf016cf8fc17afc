#pragma once
// One run of the desktop front end: the window, renderer, sound, input and services wired to
// an engine, and the frame loop. Needs SDL2 video initialised (runDesktop does that).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "frontend/desktop/BoundInput.h"
#include "frontend/desktop/DesktopApp.h"
#include "frontend/desktop/DesktopServices.h"
#include "frontend/desktop/FixedStepClock.h"
#include "frontend/desktop/Gamepads.h"
#include "frontend/desktop/InputRouter.h"
#include "frontend/desktop/LoadAhead.h"
#include "frontend/desktop/SettingsKeeper.h"
#include "frontend/desktop/SoundPlayer.h"
#include "frontend/desktop/Window.h"
#include "frontend/desktop/WindowActivity.h"
#include "frontend/render/Overlay.h"
#include "frontend/render/RenderScaleController.h"
#include "frontend/render/Renderer.h"

namespace frontend {

class DesktopSession {
public:
    DesktopSession(platform::Engine& engine, const DesktopOptions& options);
    ~DesktopSession();  // hands the engine back as it was found
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // Window and renderer; false with the reason when either cannot be had.
    bool open(std::string* error);
    // The frame loop; returns the exit status.
    int run();

private:
    void handleEvent(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void handleKey(const SDL_KeyboardEvent& event);
    void handlePadButton(const SDL_ControllerButtonEvent& event);
    glm::vec2 fingerPixel(const SDL_TouchFingerEvent& event) const;
    // Steps the engine for this display frame; false when a hook asked to stop.
    bool stepEngine(float realSeconds);
    void noticeSaving();
    void playSound(float realSeconds);
    void fillOverlay();
    void afterFirstFrame();
    void loadGamepadMappings();
    void followPictureSetting();
    int capture(glm::ivec2 drawable);

    platform::Engine& engine_;
    DesktopOptions options_;
    Window window_;                       // declared first: the context outlives everything drawn with it
    std::unique_ptr<Renderer> renderer_;  // made once the context exists
    Gamepads gamepads_;
    DesktopServices services_;
    SoundPlayer sound_;
    LoadAhead loadAhead_;
    InputRouter router_;
    BoundInput input_;
    SettingsKeeper settingsKeeper_;
    FixedStepClock clock_;
    Overlay overlay_;
    std::function<void(platform::Scene&)> previousSceneLoaded_;
    bool quit_ = false;
    bool savingFailed_ = false;  // what the player was last told about saving
    WindowActivity activity_;
    RenderScaleController renderScale_;
    RenderSettings renderSettings_;
    bool preparingRest_ = false;  // the renderer has the rest of the scene to prepare, a step a frame
    bool gamepadsOpened_ = false;
    bool loadingAhead_ = false;
    bool steppedOnce_ = false;
    int framesAfterLoad_ = 0;  // frames since the scene was loaded (the first is the game's first)
    int pictureShown_ = -1;    // the picture-quality setting the render scale follows
    int hintSeconds_ = -1;     // the seconds the advert's hint says it has left
    char hint_[96] = {};
    MusicPiece music_ = MusicPiece::None;  // the loaded scene's
    int scenesLoaded_ = 0;
    std::uint64_t loadedAtFrame_ = 0;  // the engine's frame count when the scene last loaded
    int musicChosenAt_ = -1;           // the value of scenesLoaded_ when music_ was chosen
};

}  // namespace frontend
