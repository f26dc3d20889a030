#pragma once
// A text label: rich text (see RichText) in the interface font, aligned in its rectangle and wrapped to its
// width. The font is opened at the size on screen (font size × canvas scale), so text stays sharp at any
// resolution. Lines are laid out and rendered to textures only when the text, the size, the wrap width or the
// scale change; an unchanged label costs one texture copy per colour segment per frame.
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace rs {

class UiSystem;

class Text : public Graphic {
public:
    Text();
    /// A copy has the same settings and text and builds its own textures.
    Text(const Text& other);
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

    void SetText(std::string value) { text = std::move(value); }
    void SetFontSize(int size) { fontSize = size; }

    void Draw(const UiDrawContext& context) override;

    /// Lays the text out for the current rectangle and scale if anything changed; false without a font.
    bool UpdateLayout(float scale);
    /// The current layout (after UpdateLayout or Draw).
    const TextLayout& layout() const { return _layout; }
    const RichText& parsed() const { return _rich; }
    /// Font line height in pixels of the last layout.
    int lineHeight() const { return _lineHeight; }
    /// How many times the text has been laid out (a label that does not change stays at one).
    int layoutCount() const { return _layoutCount; }

private:
    friend class UiSystem;
    void ReleaseTextures();

    RichText _rich;
    TextLayout _layout;
    std::vector<SDL_Texture*> _textures;  // one per segment, white, tinted when drawn
    SDL_Renderer* _texturesFor = nullptr;
    UiSystem* _textureOwner = nullptr;  // the service that can ask for the textures back
    bool _texturesValid = false;
    // What the current layout was made from.
    std::string _laidText;
    int _laidPixelSize = -1;
    int _laidWidth = -1;
    bool _laidWrap = false, _laidRich = false;
    int _lineHeight = 0;
    int _layoutCount = 0;
};

}  // namespace rs
