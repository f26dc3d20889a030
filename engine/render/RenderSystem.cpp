/*
 * Owns the SDL window, renderer and textures, and turns the enabled render components into a
 * picture each frame. RenderFrame refreshes the output size, fills the render list from the
 * registries through the main camera, builds it and draws it, then takes a screenshot if one is
 * due. When a window or renderer cannot be had, the system steps down to an offscreen surface and
 * then to building the list alone, so the code after the constructor tests _renderer before
 * drawing. Window events arrive through OnInput and HandleEvent, which also pass focus changes on
 * to the runtime.
 */
#include "engine/render/RenderSystem.h"

#include <SDL_image.h>

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/VisionOverlay.h"

namespace rs {
namespace {

// Set by the constructor and cleared by the destructor, so Current() gives null when no system
// exists.
RenderSystem* g_current = nullptr;

constexpr int kGradientSize = 128;
constexpr int kFallbackSize = 16;

// Takes over the surface and frees it whether or not the texture could be made; on failure the
// result is null.
SDL_Texture* TextureFromPixels(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(surface);
    return t;
}

}  // namespace

RenderSystem::RenderSystem(Runtime& runtime, RenderSettings settings)
    : _runtime(runtime), _mode(settings.mode), _settings(std::move(settings)) {
    assert(!g_current && "only one render system at a time");
    g_current = this;
    // A remembered placement replaces the configured size in window mode only; an offscreen
    // picture keeps the size asked for.
    if (_settings.placement && _mode == RenderMode::Window) {
        _settings.width = _settings.placement->width;
        _settings.height = _settings.placement->height;
    }
    _width = std::max(_settings.width, 1);
    _height = std::max(_settings.height, 1);
    // Pixel art: nearest-neighbour sampling.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    IMG_Init(IMG_INIT_PNG);

    if (_mode == RenderMode::Window) {
        // The software renderer draws into the window's own framebuffer; without this SDL would first try to
        // back that framebuffer with a GPU texture, which is pointless on a machine without a GPU.
        if (_settings.softwareRenderer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            // Remembered separately from _mode, because the mode may drop to Offscreen below while
            // the video subsystem still has to be closed in the destructor.
            _videoInitialised = true;
            Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
            if (_settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
            int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
            if (const auto& place = _settings.placement) {
                std::vector<WindowPlacement> displays;
                for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
                    SDL_Rect r;
                    if (SDL_GetDisplayBounds(i, &r) == 0) displays.push_back({r.x, r.y, r.w, r.h});
                }
                // If the remembered spot is on no present display, perhaps because a monitor was
                // unplugged, the window keeps its remembered size but opens centred.
                if (place->OnAnyDisplay(displays)) {
                    x = place->x;
                    y = place->y;
                }
            }
            _window = SDL_CreateWindow(_settings.title.c_str(), x, y, _width, _height, flags);
        }
        if (_window) {
            Uint32 rflags = _settings.softwareRenderer ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
            if (_settings.vsync && !_settings.softwareRenderer) rflags |= SDL_RENDERER_PRESENTVSYNC;
            _renderer = SDL_CreateRenderer(_window, -1, rflags);
            // Second try: a machine that refuses the accelerated renderer may still manage the
            // software one.
            if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
            _fullscreen = _settings.fullscreen;
        }
        // Catches all three failures at once: no video, no window, or a window without a renderer.
        if (!_renderer) {
            Log::Error(std::string("The game window could not be opened (") + SDL_GetError() +
                       "); drawing offscreen instead.");
            if (_window) SDL_DestroyWindow(_window);
            _window = nullptr;
            _mode = RenderMode::Offscreen;
        }
    }
    // A separate test and not an else, so that a window that failed above continues here.
    if (_mode == RenderMode::Offscreen) {
        _target = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (_target) _renderer = SDL_CreateSoftwareRenderer(_target);
        if (!_renderer) {
            Log::Error(std::string("The offscreen picture could not be made (") + SDL_GetError() +
                       "); building the render list only.");
            _mode = RenderMode::ListOnly;
        }
    }
    if (_renderer) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    // The renderer must exist first: on a high-density display its output can have more pixels
    // than the window has points, and _width and _height are to hold pixels.
    UpdateOutputSize();
    MakeBuiltInTextures();
    // Joins the runtime last, when size and textures are ready.
    runtime.AddSystem(*this);
}

RenderSystem::~RenderSystem() {
    // The reverse of construction. Textures go before the renderer that made them, and the
    // renderer goes before the surface or window it draws into.
    _runtime.RemoveSystem(*this);
    _textures.Clear();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_target) SDL_FreeSurface(_target);
    if (_window) SDL_DestroyWindow(_window);
    if (_videoInitialised) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    IMG_Quit();
    g_current = nullptr;
}

RenderSystem* RenderSystem::Current() { return g_current; }

void RenderSystem::MakeBuiltInTextures() {
    // The missing-sprite square: plain magenta, one world unit wide.
    _fallback.name = "(missing)";
    _fallback.size = {1, 1};
    _fallback.w = _fallback.h = kFallbackSize;
    // Without a renderer the texture is null but is still added, so the ids exist in list-only
    // mode too. Every material of the fallback shares the one square.
    const int squareId = _textures.Add(MakeFallbackTexture());
    for (int& t : _fallback.textures) t = squareId;
    _gradientTexture = _textures.Add(MakeGradientTexture());
}

SDL_Texture* RenderSystem::MakeFallbackTexture() {
    if (!_renderer) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kFallbackSize, kFallbackSize, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 255, 255));
    return TextureFromPixels(_renderer, s);
}

SDL_Texture* RenderSystem::MakeGradientTexture() {
    if (!_renderer) return nullptr;
    // The vision opening: clear in the middle, a smooth rise to opaque black at the rim and beyond.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kGradientSize, kGradientSize, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_LockSurface(s);
    const float half = kGradientSize * 0.5f;
    for (int y = 0; y < kGradientSize; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < kGradientSize; ++x) {
            // Measured from pixel centres, so the picture is symmetrical: column 0 gives about
            // -0.992 and column 127 about 0.992.
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Fully clear up to 0.45 of the half width and opaque from 1 on, which takes in the
            // corners. Halfway, at d = 0.725, t is 0.5 and so is the alpha.
            const float t = Clamp01((d - 0.45f) / 0.55f);
            const float a = t * t * (3 - 2 * t);
            // Black, not white: SDL's software renderer does not tint textured triangles by their vertex
            // colours, and the night is near black anyway.
            row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 0;
            row[x * 4 + 3] = static_cast<Uint8>(a * 255.0f + 0.5f);
        }
    }
    SDL_UnlockSurface(s);
    return TextureFromPixels(_renderer, s);
}

void RenderSystem::RebuildTextures() {
    if (!_renderer) return;
    // The new pictures are put in under the ids already in use, so _fallback and _gradientTexture
    // need no change. One Replace serves the whole fallback, since its entries hold the same id.
    _textures.Replace(_fallback.textures[0], MakeFallbackTexture());
    _textures.Replace(_gradientTexture, MakeGradientTexture());
    const int pages = _atlas.Reupload(_renderer, _textures);
    Log::Info("Render: the graphics device was reset; " + std::to_string(pages) + " atlas pages uploaded again");
    // Told last, so listeners that remake their own textures find the built-in ones and the atlas
    // restored.
    texturesLost.Invoke();
}

void RenderSystem::UpdateOutputSize() {
    if (_renderer) {
        int w = 0, h = 0;
        // A failed query or an empty size keeps the last good one, so the size never falls to
        // zero.
        if (SDL_GetRendererOutputSize(_renderer, &w, &h) == 0 && w > 0 && h > 0) {
            _width = w;
            _height = h;
        }
    }
}

void RenderSystem::SetFullscreen(bool fullscreen) {
    if (fullscreen == _fullscreen) return;
    // When SDL refuses, the flag and the listeners are left alone. Without a window the switch is
    // only noted and announced.
    if (_window && SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Full screen could not be switched: ") + SDL_GetError());
        return;
    }
    _fullscreen = fullscreen;
    UpdateOutputSize();
    fullscreenChanged.Invoke(fullscreen);
}

bool WindowPlacement::OnAnyDisplay(const std::vector<WindowPlacement>& displays) const {
    // Enough of the window to grab it: a strip along its top edge, up to 100 points wide and 40 high.
    const int needX = std::min(width, 100);
    const int needY = std::min(height, 40);
    if (needX <= 0 || needY <= 0) return false;
    for (const WindowPlacement& d : displays) {
        // A window 1280 wide at x = -1200 shows 80 points on a display that starts at 0, fewer
        // than the 100 needed. Each display is tested alone, so a strip split 60 and 60 between
        // two does not count.
        const int overlapX = std::min(x + width, d.x + d.width) - std::max(x, d.x);
        const bool topOnDisplay = y >= d.y && y + needY <= d.y + d.height;
        if (overlapX >= needX && topOnDisplay) return true;
    }
    return false;
}

std::optional<WindowPlacement> RenderSystem::windowPlacement() const {
    if (!_window) return std::nullopt;
    const Uint32 flags = SDL_GetWindowFlags(_window);
    // In these states the position and size are not those of the ordinary window, so there is
    // nothing worth remembering.
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) {
        return std::nullopt;
    }
    WindowPlacement place;
    SDL_GetWindowPosition(_window, &place.x, &place.y);
    SDL_GetWindowSize(_window, &place.width, &place.height);
    return place;
}

Vec2 RenderSystem::windowPoints() const {
    // Window size in points, which can be smaller than _width and _height; without a window the
    // pixel size stands in.
    int w = _width, h = _height;
    if (_window) SDL_GetWindowSize(_window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Returns true when the event was used here. Size changes are answered first, and window events
// not named in the switch fall through to false.
bool RenderSystem::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT &&
        (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED)) {
        UpdateOutputSize();
        return true;
    }
    // The player's attention: the game pauses and falls silent while it is elsewhere.
    if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN: _runtime.SetFocused(false); return true;
            case SDL_WINDOWEVENT_FOCUS_GAINED: _runtime.SetFocused(true); return true;
            default: break;
        }
    }
    if (event.type == SDL_APP_WILLENTERBACKGROUND) {
        _runtime.SetFocused(false);
        return true;
    }
    if (event.type == SDL_APP_DIDENTERFOREGROUND) {
        _runtime.SetFocused(true);
        return true;
    }
    // The graphics context was lost (a phone's app back from the background): every texture is gone.
    if (event.type == SDL_RENDER_DEVICE_RESET) {
        RebuildTextures();
        return true;
    }
    // Key repeats are ignored, or holding F11 would flip the mode back and forth.
    if (event.type == SDL_KEYDOWN && !event.key.repeat) {
        const SDL_Keycode key = event.key.keysym.sym;
        const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
        if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
            SetFullscreen(!_fullscreen);
            return true;
        }
    }
    return false;
}

void RenderSystem::OnInput() {
    // Polling takes events off SDL's queue, so with pollEvents off they are left for another
    // reader.
    if (_mode != RenderMode::Window || !_settings.pollEvents) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            _runtime.Quit();
            // The rest of the queue is still handled after a quit request.
            continue;
        }
        HandleEvent(event);
    }
}

bool RenderSystem::LoadAtlas(const std::filesystem::path& indexFile) {
    return _atlas.Load(indexFile, _renderer, _textures);
}

const Sprite* RenderSystem::FindSprite(std::string_view name) {
    if (const Sprite* s = _atlas.Find(name)) return s;
    // Each missing name is logged once, however often it is asked for. The result is never null,
    // and the fallback lives as long as this system.
    if (std::find(_reportedMissing.begin(), _reportedMissing.end(), name) == _reportedMissing.end()) {
        _reportedMissing.emplace_back(name);
        Log::Error("Sprite \"" + std::string(name) + "\" is not in any loaded atlas; drawing a magenta square.");
    }
    return &_fallback;
}

void RenderSystem::OnRender() {
    if (drawEveryFrame) RenderFrame();
}

void RenderSystem::RenderFrame() {
    UpdateOutputSize();
    // Done before the early return, so cameras know the output size even when nothing is drawn.
    for (Camera* c : RenderRegistry<Camera>::Items()) c->SetPixelSize(_width, _height);
    if (_mode == RenderMode::Nothing || _drawingHeld) return;
    _list.Clear(_width, _height);
    Camera* camera = Camera::main();
    // Without a camera the list stays empty, but the frame is still cleared to black and the
    // overlays are drawn. The warning comes once.
    if (camera) {
        BuildList(*camera);
    } else if (!_warnedNoCamera) {
        _warnedNoCamera = true;
        Log::Warning("No camera is enabled; the world is not drawn.");
    }
    _list.Build();
    _stats.drawCalls = static_cast<int>(_list.batches().size());
    _stats.items = static_cast<int>(_list.itemCount());
    _stats.culled = static_cast<int>(_list.culledCount());
    _stats.vertices = static_cast<int>(_list.vertexCount());
    Draw(camera);

    // Comes after Draw because SaveScreenshot relies on this frame's list and clear colour. The
    // small margin absorbs rounding in the clock, and the path is cleared even on failure, so
    // there is one attempt.
    if (!_scheduledShot.empty() && Time::unscaledTime() + 1e-6 >= _scheduledAt) {
        _scheduledShotFailed = !SaveScreenshot(_scheduledShot);
        _scheduledShot.clear();
    }
}

void RenderSystem::BuildList(const Camera& camera) {
    const Camera::View view = camera.MakeView();
    // The registries are in no fixed order and need none: Build sorts by key afterwards.
    for (const SpriteRenderer* r : RenderRegistry<SpriteRenderer>::Items()) r->AddTo(_list, view);
    for (const LineRenderer* r : RenderRegistry<LineRenderer>::Items()) r->AddTo(_list, view);
    for (const TrailRenderer* r : RenderRegistry<TrailRenderer>::Items()) r->AddTo(_list, view);
    for (const ParticleEmitter* r : RenderRegistry<ParticleEmitter>::Items()) r->AddTo(_list, view);
    for (const VisionOverlay* r : RenderRegistry<VisionOverlay>::Items()) r->AddTo(_list, view, _gradientTexture);
}

void RenderSystem::Draw(const Camera* camera) {
    if (!_renderer) return;
    const Color bg = camera ? camera->backgroundColor : Color{0, 0, 0, 1};
    // Kept so that a screenshot can clear to the same colour when it draws the frame again.
    _lastClear = RenderList::ToSdl(bg);
    SDL_SetRenderDrawColor(_renderer, _lastClear.r, _lastClear.g, _lastClear.b, 255);
    SDL_RenderClear(_renderer);
    // Has to stand between Build, which makes the batches it looks through, and Submit, which
    // draws with their textures.
    FinishMaterialsInUse();
    _list.Submit(_renderer, _textures);
    overlays.Invoke(_renderer, _width, _height);
    ++_framesDrawn;
    if (_mode == RenderMode::Window) {
        SDL_RenderPresent(_renderer);
    } else {
        // There is nothing to present offscreen; the flush makes SDL carry out its queued drawing
        // on the surface.
        SDL_RenderFlush(_renderer);
    }
}

void RenderSystem::FinishMaterialsInUse() {
    if (!_atlas.materialsPending()) return;
    // The white and grey pages are painted after the first picture is shown, or sooner when a frame draws
    // with one of them. (The interface draws its grey pictures with textures it keeps itself: they sit on
    // menus the player opens, never in the first frame.)
    bool needed = _framesDrawn > 0;
    // From the second frame on the pages are finished anyway; in the first, a single batch with an
    // unfinished texture is enough.
    for (const RenderBatch& b : _list.batches()) needed = needed || _atlas.IsUnfinished(b.texture);
    if (needed) _atlas.FinishMaterials(_textures);
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& file) {
    if (!_renderer) {
        Log::Error("Screenshot \"" + file.string() + "\" not written: there is no picture in list-only mode.");
        return false;
    }
    if (_mode == RenderMode::Window) {
        // A presented back buffer cannot be read back: draw the last frame's list again, unpresented.
        SDL_SetRenderDrawColor(_renderer, _lastClear.r, _lastClear.g, _lastClear.b, 255);
        SDL_RenderClear(_renderer);
        _list.Submit(_renderer, _textures);
        overlays.Invoke(_renderer, _width, _height);
    }
    SDL_RenderFlush(_renderer);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 24, SDL_PIXELFORMAT_RGB24);
    // The tests run in order, so a surface that could not be made is never read into, and a failed
    // read is never saved.
    bool ok = shot && SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) == 0;
    if (ok) ok = IMG_SavePNG(shot, file.string().c_str()) == 0;
    if (!ok) Log::Error("Screenshot \"" + file.string() + "\" could not be written: " + SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

Color RenderSystem::PixelAt(int x, int y) {
    // Outside the picture, without a renderer or after a failed read the answer is opaque black,
    // which a caller cannot tell from a black pixel.
    if (!_renderer || x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0, 1};
    SDL_RenderFlush(_renderer);
    Uint8 rgb[4] = {0, 0, 0, 0};
    SDL_Rect one{x, y, 1, 1};
    if (SDL_RenderReadPixels(_renderer, &one, SDL_PIXELFORMAT_RGB24, rgb, 4) != 0) return {0, 0, 0, 1};
    return {rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1};
}

// Holds one request at a time: a second call replaces the first, and an empty path leaves nothing
// scheduled. The time is compared with Time::unscaledTime(), so it runs on while the game is
// slowed.
void RenderSystem::ScheduleScreenshot(std::filesystem::path file, double atSeconds) {
    _scheduledShot = std::move(file);
    _scheduledAt = atSeconds;
    _scheduledShotFailed = false;
}

}  // namespace rs
