#pragma once
// Base of everything the interface draws (images, text). A graphic fills its RectTransform's rectangle; it is
// drawn in hierarchy order under its canvas and, when `raycastTarget` is set, it stops pointers.
#include <SDL.h>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace rs {

class RectTransform;
class Canvas;

/// What a graphic needs to draw itself.
struct UiDrawContext {
    SDL_Renderer* renderer = nullptr;
    const Canvas* canvas = nullptr;
    /// Screen pixels per canvas unit.
    float scale = 1;
    /// Product of the opacities of the canvas groups above.
    float alpha = 1;
};

class Graphic : public Component {
public:
    /// The graphic's own colour (multiplies a sprite; the fill colour of a plain image; the colour of text).
    Color color = Color::White();
    /// Whether pointers hit this graphic.
    bool raycastTarget = true;

    void SetColor(Color c) { color = c; }
    /// Extra colour factor set by a selectable's state (normal, highlighted, pressed, disabled).
    Color tint() const { return _tint; }
    void SetTint(Color c) { _tint = c; }
    /// The colour the graphic is drawn with: colour × tint, opacity × `groupAlpha`.
    Color FinalColor(float groupAlpha) const;

    RectTransform* rectTransform() const;
    /// The rectangle in screen pixels (empty without a RectTransform).
    UiRect screenRect() const;

    /// Draws the graphic; called by the interface service in draw order.
    virtual void Draw(const UiDrawContext& context) = 0;

private:
    Color _tint = Color::White();
};

/// A colour as 8-bit channels.
SDL_Color ToSdlColor(Color c);

}  // namespace rs
