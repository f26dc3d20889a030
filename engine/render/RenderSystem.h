#pragma once
// The picture of the game: a window (or an offscreen software picture, or no picture at all) and, at the end of
// every frame, the render list of every enabled render component, sorted and batched and drawn.
//
// How components find it: render components enlist in RenderRegistry from OnEnable, whether or not a render
// system exists; the render system draws whatever is enlisted. Sprites are looked up through
// RenderSystem::Current(), the one render system of the process (set by its constructor, cleared by its
// destructor).

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderList.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextureTable.h"

namespace rs {

class Camera;

/// Where the picture goes.
enum class RenderMode : std::uint8_t {
    Window,     ///< a resizable desktop window (full screen on request)
    Offscreen,  ///< no window: SDL's software renderer draws into a picture in memory (headless screenshots)
    ListOnly,   ///< no window and no pixels: the render list is still built, sorted and batched (headless runs)
    /// Nothing drawn and no list built: the cameras still learn the output size each frame (headless runs that
    /// only simulate, such as autoplay without screenshots).
    Nothing,
};

/// Where a window sits on the desktop and how large it is, in the desktop's points (window coordinates).
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowPlacement&) const = default;
    /// Whether enough of the window lies on one of `displays` (the displays' bounds) to be found and dragged.
    bool OnAnyDisplay(const std::vector<WindowPlacement>& displays) const;
};

/// How to open the render system.
struct RenderSettings {
    RenderMode mode = RenderMode::Offscreen;
    int width = 1280;  ///< window or picture width in pixels
    int height = 720;  ///< window or picture height in pixels
    /// Window mode: where the window opens and how large (a remembered place). The place is ignored, and the
    /// window centred, when it would lie off every display; the size still counts.
    std::optional<WindowPlacement> placement{};
    std::string title{};            ///< window mode: the window's title (the app passes the product's name)
    bool fullscreen = false;        ///< window mode: start full screen
    bool softwareRenderer = false;  ///< window mode: use SDL's software renderer instead of the GPU
    bool vsync = true;              ///< window mode: wait for the display's refresh
    /// Window mode: read SDL's event queue in OnInput (resizes, F11, Alt+Enter, closing the window quits).
    /// Turn off when the platform layer reads the queue and passes window events to HandleEvent.
    bool pollEvents = true;
};

/// Figures of the last drawn frame.
struct RenderStats {
    int drawCalls = 0;  ///< SDL_RenderGeometry calls (batches)
    int items = 0;      ///< renderers drawn (one item per sprite, line, trail, emitter; two per overlay)
    int culled = 0;     ///< items dropped because they were wholly off screen
    int vertices = 0;
};

class RenderSystem final : public EngineSystem {
public:
    /// Opens the window or picture and adds itself to `runtime`. If a window cannot be opened, an error is
    /// logged and the system falls back to an offscreen picture.
    explicit RenderSystem(Runtime& runtime, RenderSettings settings = {});
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// The render system of the process, or null.
    static RenderSystem* Current();

    RenderMode mode() const { return _mode; }
    /// While held, frames build and draw no picture (the screen keeps its last one): a run replayed at full
    /// speed is only simulated.
    void SetDrawingHeld(bool held) { _drawingHeld = held; }
    int outputWidth() const { return _width; }
    int outputHeight() const { return _height; }
    /// The SDL renderer (null in list-only mode), for the interface layer that draws after the world.
    SDL_Renderer* sdlRenderer() const { return _renderer; }
    SDL_Window* window() const { return _window; }
    /// The window's place and size in points, to be remembered for the next start; nothing without a window,
    /// or while it is full screen, minimised or maximised (the place to remember is the plain window's).
    std::optional<WindowPlacement> windowPlacement() const;
    /// The window's size in points (what mouse positions are measured in); the output size without a window.
    /// On a high-density screen the output has more pixels than the window has points.
    Vec2 windowPoints() const;

    // --- full screen (window mode) ---
    bool fullscreen() const { return _fullscreen; }
    /// Switches full screen on or off (desktop resolution); raises fullscreenChanged when it changes.
    void SetFullscreen(bool fullscreen);
    /// Drawn after the world and before the picture is shown: (renderer, width, height). The interface layer
    /// draws its canvases here. Not raised in list-only mode (there is no renderer).
    Event<SDL_Renderer*, int, int> overlays;
    /// Raised with the new choice whenever full screen is switched, so the platform layer can remember it.
    Event<bool> fullscreenChanged;
    /// Handles a window event: resizes, F11 and Alt+Enter (toggle full screen), the player's attention:
    /// the window losing or regaining the focus, minimised or restored, the app going to or back from the
    /// background (Runtime::SetFocused), and a reset graphics device (RebuildTextures). Returns whether it was
    /// used.
    bool HandleEvent(const SDL_Event& event);

    // --- sprites ---
    /// Loads an atlas index (atlas.json) and its pages; see SpriteAtlas::Load.
    bool LoadAtlas(const std::filesystem::path& indexFile);
    /// The sprite of that name. A missing name is logged once and answered with a magenta square, never null.
    const Sprite* FindSprite(std::string_view name);
    bool HasSprite(std::string_view name) const { return _atlas.Find(name) != nullptr; }
    const Sprite& fallbackSprite() const { return _fallback; }
    const SpriteAtlas& atlas() const { return _atlas; }
    /// The SDL texture of a texture id of a sprite (null in list-only mode or for an unknown id).
    SDL_Texture* texture(int id) const { return _textures.Get(id); }
    /// The soft round gradient of the vision overlay: white, clear in the middle, opaque at the rim.
    int visionGradientTexture() const { return _gradientTexture; }
    /// Makes every texture of the sprites again from the atlas pages, under the same ids: after the graphics
    /// device was reset (SDL_RENDER_DEVICE_RESET, handled by HandleEvent), the old ones are gone. Text
    /// textures belong to the interface, which releases them (UiSystem::ReleaseTextures).
    void RebuildTextures();
    /// Raised after RebuildTextures, for the layers that keep textures of their own.
    Event<> texturesLost;

    // --- frames ---
    const RenderStats& lastFrame() const { return _stats; }
    /// The draw list of the last frame (tests and benchmarks read its batches).
    const RenderList& renderList() const { return _list; }
    /// Builds and draws the frame now (OnRender does this at the end of every runtime frame).
    void RenderFrame();
    /// Whether OnRender draws every frame. A tool that only wants a few pictures of a long run turns it off and
    /// calls RenderFrame and SaveScreenshot itself at the moments it wants.
    bool drawEveryFrame = true;
    /// Writes what the last frame showed as a PNG. False (with an error line) in list-only mode or on failure.
    bool SaveScreenshot(const std::filesystem::path& file);
    /// The colour of one pixel of the last frame (black in list-only mode); for tests and tools.
    Color PixelAt(int x, int y);
    /// Saves a screenshot after the first frame drawn at or after `atSeconds` of unscaled time.
    void ScheduleScreenshot(std::filesystem::path file, double atSeconds);
    bool screenshotPending() const { return !_scheduledShot.empty(); }
    /// The scheduled screenshot was due and could not be written (its error line is logged).
    bool screenshotFailed() const { return _scheduledShotFailed; }

    void OnInput() override;
    void OnRender() override;

private:
    void BuildList(const Camera& camera);
    void Draw(const Camera* camera);
    /// Paints the atlas's white and grey pages when this frame draws with one, or once the first frame is shown.
    void FinishMaterialsInUse();
    void UpdateOutputSize();
    void MakeBuiltInTextures();
    SDL_Texture* MakeFallbackTexture();
    SDL_Texture* MakeGradientTexture();

    Runtime& _runtime;
    RenderMode _mode;
    RenderSettings _settings;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _target = nullptr;
    bool _videoInitialised = false;
    bool _fullscreen = false;
    int _width = 0;
    int _height = 0;

    TextureTable _textures;
    SpriteAtlas _atlas;
    Sprite _fallback;
    int _gradientTexture = 0;
    std::vector<std::string> _reportedMissing;

    RenderList _list;
    RenderStats _stats;
    SDL_Color _lastClear{0, 0, 0, 255};
    bool _warnedNoCamera = false;
    bool _drawingHeld = false;
    int _framesDrawn = 0;
    std::filesystem::path _scheduledShot;
    double _scheduledAt = 0;
    bool _scheduledShotFailed = false;
};

}  // namespace rs
