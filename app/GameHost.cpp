#include "app/GameHost.h"

#include "app/Product.h"
#include "app/RunJournal.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/physics/CollisionMatrixFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/HostMessageDispatch.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSpriteLibrary.h"
#include "game/localization/LocalizationSystem.h"
#include "game/progression/SaveSystem.h"

namespace app {

GameHost::GameHost(const HostSettings& settings) : _settings(settings) {
    // Data assets point at templates, which belong to a runtime: an earlier host's (tests, benchmarks) are gone,
    // so this one reads its assets afresh.
    rs::Assets::Clear();
    rs::DataFolder::SetApplicationName(kProductName);
    _runtime.SetSceneSource(&_journalScenes);
    _input = std::make_unique<rs::InputSystem>(rs::InputSystem::Options{.useSDL = !settings.headless});
    _physics = std::make_unique<rs::Physics2D>();
    _tweens = std::make_unique<rs::TweenSystem>();
    _shaker = std::make_unique<rs::CameraShaker>();
    _ui = std::make_unique<rs::UiSystem>();
    _audio = std::make_unique<rs::AudioSystem>(rs::AudioSystem::Options{.openDevice = !settings.headless});
    _runtime.AddSystem(*_input);
    // The host's answers arrive with the input, before anything of the frame runs.
    _hostMessages = std::make_unique<rs::HostMessageDispatch>(_runtime);
    _runtime.AddSystem(*_hostMessages);
    _runtime.AddSystem(*_physics);
    _runtime.AddSystem(*_tweens);
    _runtime.AddSystem(*_shaker);
    _runtime.AddSystem(*_ui);
    _runtime.AddSystem(*_audio);

    rs::RenderSettings render;
    render.width = settings.width;
    render.height = settings.height;
    render.title = kProductName;
    if (settings.headless) {
        render.mode = settings.offscreenPicture ? rs::RenderMode::Offscreen
                      : settings.simulateOnly   ? rs::RenderMode::Nothing
                                                : rs::RenderMode::ListOnly;
    } else {
        render.mode = rs::RenderMode::Window;
        render.fullscreen = rs::Preferences::GetInt(kFullscreenKey, 0) != 0;
        render.placement = RememberedPlacement(settings.width, settings.height);
        // The input layer reads SDL's queue and hands window events on.
        render.pollEvents = false;
    }
    _render = std::make_unique<rs::RenderSystem>(_runtime, render);  // adds itself, last in the frame
    _render->overlays.AddListener(this, &GameHost::DrawInterface);
    _render->fullscreenChanged.AddListener(this, &GameHost::OnFullscreenChanged);
    _render->texturesLost.AddListener(this, &GameHost::OnTexturesLost);
    // The options screen asks through the platform; F11 and Alt+Enter come to the render system itself. Both
    // end in OnFullscreenChanged, so the switch on screen, the keys and the preference agree.
    rs::Platform::NoteFullScreen(_render->fullscreen());
    rs::Platform::SetFullScreenHandler([this](bool on) { _render->SetFullscreen(on); });
    _input->sdlEvent.AddListener(this, &GameHost::OnSdlEvent);
    _input->afterUpdate.AddListener(this, &GameHost::DriveInterfaceWithVirtualMouse);
    UpdateScreenSize();
    _ui->SetScreenSize(_render->outputWidth(), _render->outputHeight());
}

GameHost::~GameHost() {
    RememberPlacement();
    // Scenes go first, while every service they use still exists.
    _runtime.RaiseQuitting();
    rs::Platform::SetFullScreenHandler(nullptr);
    if (_render && _render->sdlRenderer()) _ui->ReleaseTextures(_render->sdlRenderer());
    // The interface's sprites point into this render system's textures; a later one (made at the same address,
    // perhaps) must not find them.
    rs::UiSpriteLibrary::Clear();
}

bool GameHost::LoadContent() {
    bool ok = true;
    if (auto matrix = rs::CollisionMatrixFile::Load(rs::Assets::Root() / "data" / "physics" / "layers.json")) {
        _physics->SetCollisionMatrix(*matrix);
    } else {
        ok = false;
    }
    const auto atlas = rs::Resources::BakedRoot() / "art" / "atlas.json";
    if (!_render->LoadAtlas(atlas)) {
        rs::Log::Error("The game's pictures could not be loaded from " + atlas.string() + "; build the game first.");
        ok = false;
    }
    return ok;
}

void GameHost::OnSdlEvent(const SDL_Event& event) {
    _render->HandleEvent(event);
    // A phone may end an app in the background without a word: what the player owns is written on the way.
    if (event.type == SDL_APP_WILLENTERBACKGROUND || event.type == SDL_APP_TERMINATING) {
        corvid::SaveSystem::Save();
        rs::Preferences::Save();
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
    // While a gamepad steers the virtual mouse its south button is that mouse's left button, not also a
    // submit of whatever button was clicked last.
    const bool southOfVirtualMouse = _input->hasVirtualMouse() &&
                                     (event.type == SDL_CONTROLLERBUTTONDOWN || event.type == SDL_CONTROLLERBUTTONUP) &&
                                     event.cbutton.button == SDL_CONTROLLER_BUTTON_A;
    if (rs::EventSystem* events = rs::EventSystem::current(); events && !southOfVirtualMouse) {
        _uiInput.Feed(*events, event, _render->outputWidth(), _render->outputHeight());
    }
}

void GameHost::DriveInterfaceWithVirtualMouse() {
    const rs::InputState& state = _input->state();
    rs::EventSystem* events = rs::EventSystem::current();
    if (!events || !state.virtualMouseExists) {
        _virtualMouseDown = false;
        return;
    }
    // The input layer measures from the bottom-left, the interface from the top-left.
    const rs::Vec2 at{state.virtualMousePosition.x,
                      static_cast<float>(_render->outputHeight()) - state.virtualMousePosition.y};
    if (at != _virtualMouseAt) {
        events->PointerMove(rs::kMousePointerId, at);
        _virtualMouseAt = at;
    }
    if (state.virtualMouseLeft != _virtualMouseDown) {
        _virtualMouseDown = state.virtualMouseLeft;
        if (_virtualMouseDown) {
            events->PointerDown(rs::kMousePointerId, at);
        } else {
            events->PointerUp(rs::kMousePointerId, at);
        }
    }
}

void GameHost::UpdateScreenSize() {
    _input->SetScreenSize({static_cast<float>(_render->outputWidth()), static_cast<float>(_render->outputHeight())});
    _input->SetWindowPoints(_render->windowPoints());
}

void GameHost::MoveMouse(rs::Vec2 screen) {
    _input->InjectMouseMotion({screen.x, static_cast<float>(_render->outputHeight()) - screen.y});
    if (rs::EventSystem* events = rs::EventSystem::current()) events->PointerMove(rs::kMousePointerId, screen);
}

void GameHost::SetMouseButton(bool down) {
    _input->InjectMouseButton(0, down);
    rs::EventSystem* events = rs::EventSystem::current();
    if (!events) return;
    const rs::Vec2 at = events->PointerPosition(rs::kMousePointerId);
    if (down) {
        events->PointerDown(rs::kMousePointerId, at);
    } else {
        events->PointerUp(rs::kMousePointerId, at);
    }
}

void GameHost::JournalSceneSource::Build(const std::string& name, rs::Scene& scene) {
    if (name == "Battle") {
        if (_host._beforeBattle) {
            _host._beforeBattle();
        } else if (_host._recorder) {
            _host._recorder->BattleStarting();
        }
    }
    _host._scenes.Build(name, scene);
}

void GameHost::SetReplaying(bool replaying) {
    _replaying = replaying;
    if (_recorder) _recorder->SetPaused(replaying);
}

void GameHost::Pointer(int pointerId, PointerPhase phase, rs::Vec2 screen) {
    if (_recorder) _recorder->NotePointer(phase, pointerId, screen);
    rs::EventSystem* events = rs::EventSystem::current();
    if (!events) return;
    switch (phase) {
        case PointerPhase::Down: events->PointerDown(pointerId, screen); break;
        case PointerPhase::Move: events->PointerMove(pointerId, screen); break;
        case PointerPhase::Up: events->PointerUp(pointerId, screen); break;
    }
}

void GameHost::Press(rs::Button& button) {
    if (_recorder) _recorder->NotePress(button.entity());
    button.Press();
}

void GameHost::Touch(int finger, rs::InputSystem::TouchPhase phase, rs::Vec2 screen) {
    if (_recorder) _recorder->NoteTouch(finger, static_cast<int>(phase), screen);
    _input->InjectTouch(finger, phase, {screen.x, static_cast<float>(_render->outputHeight()) - screen.y});
    rs::EventSystem* events = rs::EventSystem::current();
    if (!events) return;
    switch (phase) {
        case rs::InputSystem::TouchPhase::Began: events->PointerDown(finger, screen); break;
        case rs::InputSystem::TouchPhase::Moved: events->PointerMove(finger, screen); break;
        case rs::InputSystem::TouchPhase::Ended: events->PointerUp(finger, screen); break;
    }
}

std::optional<rs::WindowPlacement> GameHost::RememberedPlacement(int defaultWidth, int defaultHeight) {
    using rs::Preferences;
    if (!Preferences::HasKey(kWindowWidthKey) || !Preferences::HasKey(kWindowHeightKey)) return std::nullopt;
    rs::WindowPlacement place{0, 0, Preferences::GetInt(kWindowWidthKey, defaultWidth),
                              Preferences::GetInt(kWindowHeightKey, defaultHeight)};
    constexpr int kLargest = 16384;
    if (place.width < 320 || place.height < 180 || place.width > kLargest || place.height > kLargest) {
        return std::nullopt;
    }
    // Without a remembered place the size still counts; the place then lies off every display and is ignored.
    place.x = Preferences::GetInt(kWindowXKey, -kLargest * 4);
    place.y = Preferences::GetInt(kWindowYKey, -kLargest * 4);
    return place;
}

void GameHost::RememberPlacement() {
    const std::optional<rs::WindowPlacement> place = _render ? _render->windowPlacement() : std::nullopt;
    if (!place) return;
    rs::Preferences::SetAutoSave(false);  // one write for the four values
    rs::Preferences::SetInt(kWindowXKey, place->x);
    rs::Preferences::SetInt(kWindowYKey, place->y);
    rs::Preferences::SetInt(kWindowWidthKey, place->width);
    rs::Preferences::SetInt(kWindowHeightKey, place->height);
    rs::Preferences::SetAutoSave(true);
    rs::Preferences::Save();
}

void GameHost::OnTexturesLost() {
    rs::UiSpriteLibrary::RefreshTextures();
    _ui->ReleaseTextures(_render->sdlRenderer());
}

void GameHost::OnFullscreenChanged(bool fullscreen) {
    rs::Preferences::SetInt(kFullscreenKey, fullscreen ? 1 : 0);
    rs::Platform::NoteFullScreen(fullscreen);
}

void GameHost::DrawInterface(SDL_Renderer* renderer, int width, int height) {
    // Text is drawn in the face of the current language (the same character differs between Japanese and
    // Chinese); an unchanged language costs a comparison.
    using corvid::UI::LocalizationSystem;
    _ui->fonts().SetLocale(LocalizationSystem::GetLocalizedValue(LocalizationSystem::kFontLocaleKey));
    _ui->Draw(renderer, width, height);
}

}  // namespace app
