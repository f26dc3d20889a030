#pragma once
// The interface's engine service: it knows every enabled canvas, canvas group, selectable and layout group, the
// screen size, and the font, and it draws the interface after the world.
//
// How components find it: the application (or a test) makes one UiSystem before it loads scenes; the most
// recently made one that still exists is UiSystem::Current(). Canvases, canvas groups, selectables and layout
// groups register with it in OnEnable and leave in OnDisable; without a current UiSystem they stay unregistered
// and are neither drawn nor hit by pointers (a group enabled before the service existed is not asked whether it
// ignores its parents).
//
// The render service calls Draw(renderer, width, height) once a frame after it has drawn the world. Pointer and
// navigation input reach the interface through the EventSystem component.
#include <SDL.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/platform/SafeArea.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/UiRect.h"

namespace rs {

class Canvas;
class CanvasGroup;
class Graphic;
class Selectable;
class LayoutGroup;
class Text;

/// A graphic as the next Draw would draw it: its rectangle in screen pixels and the opacity of the canvas
/// groups above it (its own colour not included).
struct DrawnGraphic {
    Graphic* graphic = nullptr;
    UiRect rect;
    float groupAlpha = 1;
};

class UiSystem : public EngineSystem {
public:
    UiSystem();
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    /// The current interface service, or nullptr when none exists.
    static UiSystem* Current();

    /// Size of the screen in pixels; canvases scale from their reference resolution to it. Draw sets it too.
    void SetScreenSize(int width, int height);
    int screenWidth() const { return _screenWidth; }
    int screenHeight() const { return _screenHeight; }
    /// The platform's safe-area insets (SafeArea), each edge kept below a third of the screen so a wrong report
    /// cannot squeeze the interface away.
    SafeInsets safeInsets() const;

    /// Draws every enabled canvas into `renderer` (camera-space canvases first, then overlays, each set by sort
    /// order): later siblings and children over earlier ones. `width` and `height` are the output's pixels.
    void Draw(SDL_Renderer* renderer, int width, int height);

    /// Places the children of every layout group. Draw and the event system's raycasts run it first.
    void UpdateLayout();
    /// Applies every selectable's colour tint for its current state. Draw runs it first.
    void UpdateSelectableVisuals();

    /// The topmost graphic that accepts pointers at `screenPos` (pixels, origin top-left), or an empty result.
    /// Pointer filters are not asked.
    RaycastResult Raycast(Vec2 screenPos);
    /// The same for one pointer (kMousePointerId or a finger): graphics whose entity has a pointer filter that
    /// refuses it are passed through.
    RaycastResult Raycast(Vec2 screenPos, int pointerId);
    /// Every graphic that accepts pointers at `screenPos`, topmost first, appended to `out` (cleared first).
    void RaycastAll(Vec2 screenPos, std::vector<RaycastResult>& out);
    /// The same for one pointer.
    void RaycastAll(Vec2 screenPos, int pointerId, std::vector<RaycastResult>& out);

    /// Every graphic the next Draw would draw, in draw order (the first is drawn first), appended to `out`
    /// (cleared first): for checks of what covers what on screen.
    void CollectDrawn(std::vector<DrawnGraphic>& out);

    FontLibrary& fonts() { return _fonts; }

    /// Destroys every texture the interface made for `renderer` (the rendered text). The render service calls
    /// it before it destroys its renderer; labels render their text again on their next draw.
    void ReleaseTextures(SDL_Renderer* renderer);
    /// Text labels holding textures; they join and leave as they make and free them.
    void TrackTextures(Text& text);
    void UntrackTextures(Text& text);

    /// Canvases in draw order (sorted at each call; nothing is allocated once the list has grown).
    const std::vector<Canvas*>& SortedCanvases();
    const std::vector<Selectable*>& selectables() const { return _selectables; }

    void Register(Canvas& c);
    void Unregister(Canvas& c);
    void Register(Selectable& s);
    void Unregister(Selectable& s);
    void Register(LayoutGroup& g);
    void Unregister(LayoutGroup& g);
    void Register(CanvasGroup& g);
    void Unregister(CanvasGroup& g);

private:
    /// Before a raycast: whether a subtree that does not block pointers may be passed over whole, because no
    /// enabled group below could switch blocking on again (none ignores its parents while blocking).
    void DecideUnblockedPassing();
    /// An element's frame and root canvas during a raycast's walk, worked out from its parent's only when a
    /// graphic at or below it takes pointers (defined in the source).
    struct WalkFrame;
    /// `pointerId` nullptr: any pointer, no filter is asked. `above` is the parent's frame in the walk (nullptr
    /// at its top), so a rectangle is worked out once per element and not up its whole chain for each graphic.
    void CollectHits(Entity& e, Canvas& canvas, Vec2 screenPos, const int* pointerId, bool blocks, RaycastResult& top,
                     std::vector<RaycastResult>* all, const WalkFrame* above);

    int _screenWidth = 1280;
    int _screenHeight = 720;
    std::vector<Canvas*> _canvases;
    std::vector<Selectable*> _selectables;
    std::vector<LayoutGroup*> _layoutGroups;
    std::vector<CanvasGroup*> _canvasGroups;
    bool _passUnblocked = false;
    std::vector<Text*> _texts;
    std::uint32_t _nextCanvasSerial = 0;
    FontLibrary _fonts;
    UiSystem* _previous = nullptr;
};

}  // namespace rs
