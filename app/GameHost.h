#pragma once
// Everything the game runs on, made in frame order and torn down in reverse: the runtime and its scene source,
// input, physics, tweens, the interface, sound and the picture. The program, the autoplay runs and the
// whole-game tests and benchmarks all make one of these.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/JournalFormat.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/data/JsonSceneSource.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/HostMessageDispatch.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/CameraShaker.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/SdlUiInput.h"
#include "engine/ui/UiSystem.h"

namespace rs {
class Button;
}

namespace app {

class JournalRecorder;

struct HostSettings {
    /// No window, no sound device, no SDL events; the picture is only built (or drawn offscreen for a
    /// screenshot).
    bool headless = false;
    /// Draw offscreen even when headless, so screenshots can be taken.
    bool offscreenPicture = false;
    /// Headless without a picture: build no render list either (a run that only simulates). Tests and
    /// benchmarks of drawing keep the list.
    bool simulateOnly = false;
    int width = 1280;
    int height = 720;
};

class GameHost {
public:
    explicit GameHost(const HostSettings& settings);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    rs::Runtime& runtime() { return _runtime; }
    rs::RenderSystem& render() { return *_render; }
    rs::InputSystem& input() { return *_input; }
    rs::UiSystem& ui() { return *_ui; }

    /// Loads the physics layers and the atlas; false (logged) when a required file is missing.
    bool LoadContent();

    /// The player's mouse, for tests and scripted pictures: the input actions see the move or the left button
    /// first, then the interface, in the order the platform's own events take. Screen pixels from the top-left.
    void MoveMouse(rs::Vec2 screen);
    void SetMouseButton(bool down);
    /// A finger (0, 1, ...) on the touch screen, to the input actions and then the interface.
    void Touch(int finger, rs::InputSystem::TouchPhase phase, rs::Vec2 screen);
    /// A finger (or the mouse, -1) on the interface only, as the autoplay bot touches the joysticks and the
    /// menus. Screen pixels from the top-left.
    void Pointer(int pointerId, PointerPhase phase, rs::Vec2 screen);
    /// A button pressed without a pointer (the bot's answer to the chest and the devil deal).
    void Press(rs::Button& button);

    /// The run journal's recorder, told every input that reaches the game (nullptr: none).
    void SetRecorder(JournalRecorder* recorder) { _recorder = recorder; }
    JournalRecorder* recorder() const { return _recorder; }
    /// Called just before the battle scene is built, instead of the recorder (a replay puts the recorded start
    /// back there). nullptr: the recorder again.
    void SetBeforeBattle(std::function<void()> hook) { _beforeBattle = std::move(hook); }
    /// While a journal is replayed nothing is recorded.
    void SetReplaying(bool replaying);
    bool replaying() const { return _replaying; }

    /// The preferences key under which the full-screen choice is kept.
    static constexpr const char* kFullscreenKey = "Fullscreen";
    /// The preferences keys of the window's place and size (points), kept when the game closes.
    static constexpr const char* kWindowXKey = "WindowX";
    static constexpr const char* kWindowYKey = "WindowY";
    static constexpr const char* kWindowWidthKey = "WindowWidth";
    static constexpr const char* kWindowHeightKey = "WindowHeight";

private:
    void OnSdlEvent(const SDL_Event& event);
    /// A gamepad-driven virtual mouse works the interface as the mouse does (pointer -1).
    void DriveInterfaceWithVirtualMouse();
    void OnFullscreenChanged(bool fullscreen);
    /// The graphics device was reset: the labels' text textures are gone with it and are made again.
    void OnTexturesLost();
    /// Tells the input layer the picture's pixels and the window's points (they differ on high-density
    /// screens).
    void UpdateScreenSize();
    /// The window's place and size as the game last closed it, or nothing (first start, or values that make
    /// no window).
    static std::optional<rs::WindowPlacement> RememberedPlacement(int defaultWidth, int defaultHeight);
    void RememberPlacement();
    void DrawInterface(SDL_Renderer* renderer, int width, int height);

    /// The game's scenes, with a word to the journal before the battle is built.
    class JournalSceneSource : public rs::SceneSource {
    public:
        explicit JournalSceneSource(GameHost& host) : _host(host) {}
        bool Prepare(const std::string& name) override { return _host._scenes.Prepare(name); }
        void Build(const std::string& name, rs::Scene& scene) override;

    private:
        GameHost& _host;
    };

    HostSettings _settings;
    rs::Runtime _runtime;
    rs::JsonSceneSource _scenes;
    JournalSceneSource _journalScenes{*this};
    JournalRecorder* _recorder = nullptr;
    std::function<void()> _beforeBattle;
    bool _replaying = false;
    std::unique_ptr<rs::InputSystem> _input;
    std::unique_ptr<rs::HostMessageDispatch> _hostMessages;
    std::unique_ptr<rs::Physics2D> _physics;
    std::unique_ptr<rs::TweenSystem> _tweens;
    std::unique_ptr<rs::CameraShaker> _shaker;
    std::unique_ptr<rs::UiSystem> _ui;
    std::unique_ptr<rs::AudioSystem> _audio;
    std::unique_ptr<rs::RenderSystem> _render;
    rs::SdlUiInput _uiInput;
    rs::Vec2 _virtualMouseAt{-1, -1};
    bool _virtualMouseDown = false;
};

}  // namespace app
