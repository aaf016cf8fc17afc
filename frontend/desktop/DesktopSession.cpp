#include "frontend/desktop/DesktopSession.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "frontend/desktop/AlsaMessages.h"
#include "frontend/desktop/Screenshot.h"
#include "frontend/render/FirstFramePrefetch.h"
#include "frontend/render/ShaderBinaryCache.h"
#include "platform/engine/Engine.h"

namespace frontend {
namespace {

constexpr float kLongestFrameSeconds = 0.25f;  // beyond this the game was stalled, not slow

}  // namespace

DesktopSession::DesktopSession(platform::Engine& engine, const DesktopOptions& options)
    : engine_(engine),
      options_(options),
      services_(&gamepads_),
      router_(engine),
      input_(router_, engine.settings()),
      settingsKeeper_(engine.settings(), engine.log(), options.settingsFile, options.savedSettings),
      clock_(options.fixedStep),
      activity_(options.pauseWhenUnfocused && options.screenshotPath.empty()) {
    savingFailed_ = engine.store().savingFails();  // a failure at start was shown in a box already
    if (!options_.screenshotPath.empty()) {
        options_.fixedFrames = true;
        options_.screenshotFrame = std::max(options_.screenshotFrame, 1);
    }
}

DesktopSession::~DesktopSession() {
    ShaderBinaryCache::setFolder({});
    engine_.onSceneLoaded = previousSceneLoaded_;
    engine_.device().setHandler(nullptr);
    engine_.android().setShareHandler(nullptr);
    routeAlsaMessages(nullptr);
}

bool DesktopSession::open(std::string* error) {
    // --fullscreen holds for this run only: it is where the run starts, not a change to save.
    if (options_.fullscreen && !engine_.settings().values().fullscreen) {
        platform::SettingsValues values = engine_.settings().values();
        values.fullscreen = true;
        engine_.settings().replace(values);
    }
    settingsKeeper_.begin();
    const bool fullscreen = engine_.settings().values().fullscreen;
    // The scene loaded before the window opened; while SDL opens it, another thread does what
    // the first frame needs from the CPU. Nothing here touches the scene until the renderer has
    // waited for that thread (in init). The GL driver is loaded before the thread starts:
    // loading a library of its size goes several milliseconds slower in a process that has a
    // second thread.
    if (!window_.loadGl(error)) return false;
    loadAhead_.hiddenMeshesOf(engine_.scene());  // what the next frames may show (a race's course)
    FirstFramePrefetch prefetch(
        engine_.scene(),
        Window::plannedSize(options_.windowWidth, options_.windowHeight, fullscreen, options_.fitWindowToScreen),
        JETSKI_FONT_PATH);
    if (!window_.open("Jet Ski Racer", options_.windowWidth, options_.windowHeight, fullscreen, error,
                      options_.fitWindowToScreen)) {
        return false;
    }
    settingsKeeper_.apply(window_, input_, !options_.fixedFrames);
    ShaderBinaryCache::setFolder(options_.programCacheFolder);
    renderer_ = std::make_unique<Renderer>();
    if (!renderer_->init(error, &prefetch)) return false;
    renderSettings_.sceneScale = options_.renderScale;
    renderSettings_.scaleMayChange = options_.autoRenderScale;
    renderer_->setSettings(renderSettings_);
    pictureShown_ = engine_.settings().values().renderScale;

    engine_.device().setHandler(&services_);
    engine_.android().setShareHandler(&services_);
    previousSceneLoaded_ = engine_.onSceneLoaded;
    engine_.onSceneLoaded = [this](platform::Scene& scene) {
        renderer_->sceneLoadedInPlay(scene);
        preparingRest_ = true;
        framesAfterLoad_ = 0;
        router_.sceneLoaded(scene);
        ++scenesLoaded_;
        loadedAtFrame_ = engine_.time().frameCount();
        if (previousSceneLoaded_) previousSceneLoaded_(scene);
    };
    const glm::ivec2 drawable = window_.drawableSize();
    engine_.screen().setSize(drawable.x, drawable.y);
    router_.refreshLayout(drawable.x, drawable.y);
    // The scene loaded before the window opened. The first frame needs only what it shows; the
    // rest is prepared once that frame is on screen.
    renderer_->sceneLoaded(engine_.scene(), true);
    router_.sceneLoaded(engine_.scene());
    return true;
}

int DesktopSession::run() {
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 lastTick = SDL_GetPerformanceCounter();
    int framesShown = 0;
    while (true) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) handleEvent(event);
        // F11 and Alt+Enter change the setting, so the choice sticks like the panel's.
        if (router_.takeFullscreenRequest()) engine_.settings().edit().fullscreen = !window_.fullscreen();
        settingsKeeper_.apply(window_, input_, !options_.fixedFrames);
        followPictureSetting();
        if (gamepads_.any()) {
            router_.padAxes(gamepads_.leftStickX(), gamepads_.leftStickY(), gamepads_.throttle(), gamepads_.brake());
        }
        if (quit_ || services_.quitRequested()) return 0;

        float realSeconds = options_.fixedStep;
        if (!options_.fixedFrames) {
            const Uint64 now = SDL_GetPerformanceCounter();
            const double frameSeconds = static_cast<double>(now - lastTick) / ticksPerSecond;
            realSeconds = std::clamp(static_cast<float>(frameSeconds), 0.0f, kLongestFrameSeconds);
            lastTick = now;
            // A stall (a scene load, the window moved, the rest prepared after the first frame)
            // says nothing about the drawing.
            if (options_.autoRenderScale && ++framesAfterLoad_ > 3 && frameSeconds < kLongestFrameSeconds) {
                const float scale = renderScale_.frame(frameSeconds);
                if (scale != renderSettings_.sceneScale) {
                    renderSettings_.sceneScale = scale;
                    renderer_->setSettings(renderSettings_);
                }
            }
        }
        const glm::ivec2 drawable = window_.drawableSize();
        engine_.screen().setSize(drawable.x, drawable.y);
        if (!stepEngine(realSeconds)) return 0;
        if (services_.quitRequested()) return 0;
        noticeSaving();
        // The sound device opens once the first frame is on screen; plays asked for wait a frame.
        if (framesShown > 0) playSound(realSeconds);
        services_.advance(realSeconds);

        if (activity_.minimized()) {
            if (options_.afterFrame && !options_.afterFrame(engine_)) return 0;
            if (!options_.fixedFrames) SDL_WaitEventTimeout(nullptr, 100);  // nothing to draw: wait for events
            continue;
        }
        router_.refreshLayout(drawable.x, drawable.y);
        fillOverlay();
        renderer_->render(engine_.scene(), drawable.x, drawable.y, overlay_);
        ++framesShown;
        if (!options_.screenshotPath.empty() && framesShown >= options_.screenshotFrame) return capture(drawable);
        // One piece of what the first frame left a frame, so that none of them takes long: the
        // game controllers after the second, the renderer's steps after the others, each while
        // the rasteriser's threads fill the frame's pixels (before its swap, which waits for them).
        if (preparingRest_ && framesShown != 2) preparingRest_ = !renderer_->prepareSome(engine_.scene());
        window_.swap();
        if (framesShown == 1) afterFirstFrame();
        if (framesShown == 2 && !gamepadsOpened_) {
            gamepadsOpened_ = true;
            if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) loadGamepadMappings();
        }
        if (framesShown > 1 && !preparingRest_ && !loadingAhead_) {
            loadingAhead_ = true;  // not before: its thread would slow those frames down
            loadAhead_.everythingElse(options_.aheadOfNeed);
        }
        if (options_.afterFrame && !options_.afterFrame(engine_)) return 0;
    }
}

// What the first frame can do without: the sound (on a thread of its own), game controllers
// (after the next frame), the programs, meshes and textures the scene does not show yet (a
// step after each frame from this one on), then every other mesh and the course files (on a
// thread of its own).
void DesktopSession::afterFirstFrame() {
    routeAlsaMessages([&log = engine_.log()](std::string_view text) { log.line(text); });
    sound_.prepareInBackground();
    preparingRest_ = true;
}

bool DesktopSession::stepEngine(float realSeconds) {
    // In the background, or behind an advert, the game stands still and picks up where it was.
    // The advert's frames still count its time (fixed steps, as the engine would have taken),
    // so that it closes by itself if nobody closes it.
    platform::AdsService& ads = engine_.ads();
    if (ads.interstitialOpen() && !activity_.away()) {
        const int steps = options_.fixedFrames ? 1 : clock_.advance(realSeconds);
        ads.interstitialFrameTime(static_cast<double>(steps) * static_cast<double>(clock_.step()));
        if (ads.interstitialOpen()) return true;
        clock_.reset();  // closed: the game picks up from the next frame
        return true;
    }
    if (activity_.away() || ads.interstitialOpen()) {
        clock_.reset();
        return true;
    }
    int steps = options_.fixedFrames ? 1 : clock_.advance(realSeconds);
    if (!steppedOnce_ && options_.stepBeforeFirstFrame) steps = std::max(steps, 1);
    steppedOnce_ = true;
    for (int i = 0; i < steps; ++i) {
        router_.beforeStep();
        if (options_.beforeStep) options_.beforeStep(engine_);
        engine_.step(clock_.step());
        if (options_.afterStep && !options_.afterStep(engine_)) return false;
        if (services_.quitRequested() || engine_.ads().interstitialOpen()) break;
    }
    // A scene loaded at the end of the last step (the menu's wait after a click on a level ran
    // out there) has not started: drawn now, the race would show a bare HUD (no clock, gates or
    // health) over an empty sky for a frame. A step of no time starts it and runs its first
    // update, so its first frame shows it set up, as a race started from the command line does.
    if (steps > 0 && loadedAtFrame_ == engine_.time().frameCount()) engine_.step(0.0f);
    return true;
}

// A save that stops working (a full disk) is said on screen once, and again when it works again.
void DesktopSession::noticeSaving() {
    const bool failing = engine_.store().savingFails();
    if (failing == savingFailed_) return;
    savingFailed_ = failing;
    services_.showNotice(failing ? "Progress cannot be saved right now" : "Progress is being saved again");
}

void DesktopSession::playSound(float realSeconds) {
    SoundPlayer::FrameState state;
    // The game sets its own volume; the player's volume and mute scale what reaches the
    // speakers, and the music and effects volumes share it out.
    const platform::SettingsValues& settings = engine_.settings().values();
    state.volume = engine_.audio().volume();
    state.master = settings.playerGain();
    state.music = settings.musicGain();
    state.effects = settings.effectsGain();
    // The scene's piece is looked up once a load, after the first frame like the rest of the sound.
    if (musicChosenAt_ != scenesLoaded_) {
        music_ = options_.musicForScene ? options_.musicForScene(engine_) : MusicPiece::None;
        musicChosenAt_ = scenesLoaded_;
    }
    state.piece = music_;
    // Each load starts its scene's piece from the top: a restarted race hears its piece begin
    // again, as a new race does; Resume loads nothing and the piece carries on.
    state.pieceTake = static_cast<std::uint32_t>(scenesLoaded_);
    state.muted = activity_.away();
    state.humOn = router_.controls().followedSpeed(state.humSpeed) && !engine_.ads().interstitialOpen() &&
                  engine_.time().timeScale() > 0.0f;
    state.realSeconds = realSeconds;
    sound_.frame(engine_.audio().pending(), state);
}

void DesktopSession::fillOverlay() {
    const platform::AdsService& ads = engine_.ads();
    const platform::AdPlacement* banner = ads.bannerVisible() ? ads.bannerAd() : nullptr;
    overlay_.bannerVisible = banner != nullptr;
    if (banner != nullptr) overlay_.bannerText.assign(banner->bannerText.data(), banner->bannerText.size());
    const platform::AdPlacement* interstitial = ads.interstitialOpen() ? ads.interstitialAd() : nullptr;
    overlay_.interstitialVisible = interstitial != nullptr;
    if (interstitial != nullptr) {
        overlay_.interstitialTitle.assign(interstitial->interstitialTitle.data(),
                                          interstitial->interstitialTitle.size());
        overlay_.interstitialBody.assign(interstitial->interstitialBody.data(), interstitial->interstitialBody.size());
        // Whole seconds left, so the text changes once a second (and is laid out again only then).
        const double left = platform::AdsService::kInterstitialAutoCloseSeconds - ads.interstitialOpenFor();
        const int seconds = std::max(1, static_cast<int>(std::ceil(left)));
        if (seconds != hintSeconds_) {
            hintSeconds_ = seconds;
            std::snprintf(hint_, sizeof hint_, "Any key, click or button closes it  -  closing in %d s", seconds);
            overlay_.interstitialHint.assign(hint_);
        }
    }
    overlay_.notice = services_.notice();
    overlay_.focused = router_.focused();
}

int DesktopSession::capture(glm::ivec2 drawable) {
    std::string error;
    if (!writePng(options_.screenshotPath, readBackBuffer(drawable.x, drawable.y), &error)) {
        std::fprintf(stderr, "Screenshot failed: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

void DesktopSession::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window);
            break;
        case SDL_AUDIODEVICEREMOVED:
            if (event.adevice.iscapture == 0) sound_.deviceLost();
            break;
        case SDL_CONTROLLERDEVICEADDED:
            gamepads_.handle(event);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            gamepads_.handle(event);
            input_.padRemoved();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(event.key);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            handlePadButton(event.cbutton);
            break;
        case SDL_CONTROLLERAXISMOTION:
            gamepads_.noteUsed(event.caxis.which);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            const glm::vec2 pixel = window_.toDrawable({event.button.x, event.button.y});
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                router_.pointerDown(TouchTracker::kMouseSource, pixel);
            } else {
                router_.pointerUp(TouchTracker::kMouseSource, pixel);
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            const glm::vec2 pixel = window_.toDrawable({event.motion.x, event.motion.y});
            router_.mouseMoved(pixel);
            if ((event.motion.state & SDL_BUTTON_LMASK) != 0) router_.pointerMove(TouchTracker::kMouseSource, pixel);
            break;
        }
        case SDL_FINGERDOWN:
            router_.pointerDown(event.tfinger.fingerId, fingerPixel(event.tfinger));
            break;
        case SDL_FINGERMOTION:
            router_.pointerMove(event.tfinger.fingerId, fingerPixel(event.tfinger));
            break;
        case SDL_FINGERUP:
            router_.pointerUp(event.tfinger.fingerId, fingerPixel(event.tfinger));
            break;
        default:
            break;
    }
}

void DesktopSession::handleWindowEvent(const SDL_WindowEvent& event) {
    if (event.windowID != window_.id()) return;
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT_ENTER:
            router_.mouseEntered();
            break;
        case SDL_WINDOWEVENT_LEAVE:
            router_.mouseLeft();
            break;
        default:
            if (activity_.handle(event.event)) {
                router_.releaseAll();
                engine_.store().flush();  // the player may not come back: progress goes to disk now
            }
            break;
    }
}

void DesktopSession::handleKey(const SDL_KeyboardEvent& event) { input_.key(event); }

void DesktopSession::handlePadButton(const SDL_ControllerButtonEvent& event) {
    gamepads_.noteUsed(event.which);
    input_.padButton(event);
}

// The Settings panel's picture quality: a fixed render scale of the 3D scene, or 0 for the
// automatic one that holds the frame rate.
void DesktopSession::followPictureSetting() {
    const int picture = engine_.settings().values().renderScale;
    if (picture == pictureShown_) return;
    pictureShown_ = picture;
    options_.autoRenderScale = picture == 0;
    renderScale_ = RenderScaleController{};  // automatic starts again from full resolution
    renderSettings_.sceneScale = picture == 0 ? 1.0f : static_cast<float>(picture) / 100.0f;
    renderSettings_.scaleMayChange = options_.autoRenderScale;
    renderer_->setSettings(renderSettings_);
}

// Pads SDL does not know can be mapped by the player in the config folder.
void DesktopSession::loadGamepadMappings() {
    if (options_.configFolder.empty()) return;
    const std::filesystem::path file = options_.configFolder / "gamecontrollerdb.txt";
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return;
    const int added = SDL_GameControllerAddMappingsFromFile(file.c_str());
    if (added < 0) {
        engine_.log().line("Gamepad mappings in " + file.string() + " cannot be read (" + SDL_GetError() + ")");
    } else {
        engine_.log().line("Read " + std::to_string(added) + " gamepad mapping(s) from " + file.string());
    }
}

glm::vec2 DesktopSession::fingerPixel(const SDL_TouchFingerEvent& event) const {
    return glm::vec2(event.x, event.y) * glm::vec2(window_.drawableSize());  // SDL gives 0..1
}

}  // namespace frontend
