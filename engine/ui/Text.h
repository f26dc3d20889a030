#pragma once
// A text label: rich text (see RichText) in the interface font, aligned in its rectangle and wrapped to its
// width, with an optional outline. The font is opened at the size on screen (font size × canvas scale), so text
// stays sharp at any resolution. Lines are laid out and rendered to textures only when the text, the size, the
// wrap width, the outline, the canvas scale or the font's face change; an unchanged label costs one texture
// copy per colour segment per frame (two with an outline). The scale of the label's entity and its ancestors
// stretches the rendered text about the rectangle like any other graphic, without laying it out again (a label
// that grows in a tween costs nothing extra).
#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/RuntimeState.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace rs {

class UiSystem;

/// What a text keeps while it is shown: its layout and its textures. A copy has the same settings and text, lays
/// itself out again and makes its own textures.
struct TextRunTime {
protected:
    RichText _rich;
    TextLayout _layout;
    std::vector<SDL_Texture*> _textures;         // one per segment, white, tinted when drawn
    std::vector<SDL_Texture*> _outlineTextures;  // one per segment when outlined, white, tinted when drawn
    int _texturedOutline = 0;                    // outline pixels the textures were made with
    SDL_Renderer* _texturesFor = nullptr;
    UiSystem* _textureOwner = nullptr;  // the service that can ask for the textures back
    bool _texturesValid = false;
    // What the current layout was made from.
    std::string _laidText;
    int _laidPixelSize = -1;
    int _laidTargetSize = -1;
    unsigned _laidSizeGeneration = 0;
    int _laidWidth = -1;
    std::uint32_t _laidFace = 0;  // the font library's generation
    bool _laidWrap = false, _laidRich = false;
    int _lineHeight = 0;
    int _layoutCount = 0;
};

class Text : public Graphic, public RuntimeState<TextRunTime> {
public:
    Text();
    ~Text() override;

    std::string text;
    /// Font size in canvas units.
    int fontSize = 24;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Break lines at the rectangle's width; otherwise lines run on.
    bool wrap = true;
    /// Interpret `<color=...>` and `<br>`.
    bool richText = true;
    /// Multiplies the font's line height.
    float lineSpacing = 1.0f;
    /// Thickness of an outline drawn round the glyphs in `outlineColor`: 0 draws none, 1 is the thickest (a tenth
    /// of the font size); larger values count as 1.
    float outlineWidth = 0;
    /// Colour of the outline; its alpha is multiplied by the text's own opacity.
    Color outlineColor{0, 0, 0, 1};

    void SetText(std::string value) { text = std::move(value); }
    /// Copies `value` into the label's own room (nothing from the heap once the label has held a text as long).
    void AssignText(std::string_view value) { text.assign(value.data(), value.size()); }
    void SetFontSize(int size) { fontSize = size; }

    void Draw(const UiDrawContext& context) override;

    /// Multiplies the size of every label (the player's text size). A label made larger than authored shrinks
    /// back toward its authored size, as far as needed, to fit its rectangle.
    static float SizeScale();
    static void SetSizeScale(float scale);
    /// Pixel size of the last layout (after any shrinking to fit).
    int laidPixelSize() const { return _laidPixelSize; }

    /// Lays the text out for the current rectangle and scale if anything changed; false without a font.
    bool UpdateLayout(float scale);
    /// The current layout (after UpdateLayout or Draw).
    const TextLayout& layout() const { return _layout; }
    const RichText& parsed() const { return _rich; }
    /// Font line height in pixels of the last layout.
    int lineHeight() const { return _lineHeight; }
    /// How many times the text has been laid out (a label that does not change stays at one).
    int layoutCount() const { return _layoutCount; }
    /// Thickness in pixels of the outline at a font pixel size (0: no outline).
    int OutlinePixels(int pixelSize) const;

private:
    friend class UiSystem;
    void ReleaseTextures();
    static inline float _sizeScale = 1.0f;
    static inline unsigned _sizeScaleGeneration = 0;
};

}  // namespace rs
