/*
 * Draws labels by turning rich text into a cached layout and cached SDL textures. Draw first calls
 * UpdateLayout, which returns at once while the inputs it recorded still match and otherwise lays
 * the text out again and drops the textures. Draw then renders one texture per segment if none are
 * usable, and blits them line by line. The textures are white and tinted at blit time, so a change
 * of tint or opacity does not need new ones. The player's text size is static, shared by every
 * label, and a generation counter tells labels that it was set.
 */
#include "engine/ui/Text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace rs {

namespace {
// The comma expression drops the result of ReflectEnum and yields true, so the names are
// registered as part of initialising this constant.
const bool kTextAnchors = (ReflectEnum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                                                  {"UpperCenter", TextAnchor::UpperCenter},
                                                                  {"UpperRight", TextAnchor::UpperRight},
                                                                  {"MiddleLeft", TextAnchor::MiddleLeft},
                                                                  {"MiddleCenter", TextAnchor::MiddleCenter},
                                                                  {"MiddleRight", TextAnchor::MiddleRight},
                                                                  {"LowerLeft", TextAnchor::LowerLeft},
                                                                  {"LowerCenter", TextAnchor::LowerCenter},
                                                                  {"LowerRight", TextAnchor::LowerRight}}),
                           true);
}  // namespace

const Reflect<Text> kText = Reflect<Text>("Text")
                                .Base<Graphic>()
                                .Field("text", &Text::text)
                                .Field("fontSize", &Text::fontSize)
                                .Field("alignment", &Text::alignment)
                                .Field("wrap", &Text::wrap)
                                .Field("richText", &Text::richText)
                                .Field("lineSpacing", &Text::lineSpacing)
                                .Field("outlineWidth", &Text::outlineWidth)
                                .Field("outlineColor", &Text::outlineColor)
                                .Method("SetText", &Text::SetText);

Text::Text() { raycastTarget = false; }

Text::~Text() { ReleaseTextures(); }

// Entries may be null, for a piece that was empty or failed to render. Calling this again is
// harmless, because the lists are then empty and the owner is null.
void Text::ReleaseTextures() {
    for (SDL_Texture* t : _textures) {
        if (t) SDL_DestroyTexture(t);
    }
    for (SDL_Texture* t : _outlineTextures) {
        if (t) SDL_DestroyTexture(t);
    }
    _textures.clear();
    _outlineTextures.clear();
    _texturesValid = false;
    _texturesFor = nullptr;
    // Goes to the service recorded when the textures were made, since the current one may be a
    // different one by now.
    if (_textureOwner) _textureOwner->UntrackTextures(*this);
    _textureOwner = nullptr;
}

// The negated test also turns a NaN width into no outline. At 48 pixels the thickest outline is
// 4.8, so a width of 0.5 gives 2.4, rounded to 2; any positive width gives at least 1.
int Text::OutlinePixels(int pixelSize) const {
    if (!(outlineWidth > 0)) return 0;
    const float thickest = 0.1f * static_cast<float>(pixelSize);
    return std::max(1, static_cast<int>(std::lround(Clamp01(outlineWidth) * thickest)));
}

namespace {
// The scale the label's entity and its ancestors apply to its rectangle.
Vec2 RectScale(const Entity& e) {
    return e.GetComponent<RectTransform>() ? RectTransform::Resolve(e).scale : Vec2{1, 1};
}

// Returns null for an empty piece or a failed render. Callers store the null, so that texture
// indices keep matching segment indices.
SDL_Texture* RenderPiece(SDL_Renderer* renderer, TTF_Font* font, const std::string& piece) {
    if (piece.empty()) return nullptr;
    SDL_Surface* surf = TTF_RenderUTF8_Blended(font, piece.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surf) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, surf);
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(surf);
    return tex;
}

void Blit(SDL_Renderer* renderer, SDL_Texture* tex, Color c, float x, float y, Vec2 k) {
    const SDL_Color sc = ToSdlColor(c);
    SDL_SetTextureColorMod(tex, sc.r, sc.g, sc.b);
    SDL_SetTextureAlphaMod(tex, sc.a);
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    const SDL_FRect dst{x, y, static_cast<float>(tw) * k.x, static_cast<float>(th) * k.y};
    SDL_RenderCopyF(renderer, tex, nullptr, &dst);
}
}  // namespace

float Text::SizeScale() { return _sizeScale; }

// Zero, negative, infinite and NaN scales fall back to 1. Raising the generation makes each label
// lay itself out again at its next UpdateLayout.
void Text::SetSizeScale(float scale) {
    _sizeScale = std::isfinite(scale) && scale > 0 ? scale : 1.0f;
    ++_sizeScaleGeneration;
}

bool Text::UpdateLayout(float scale) {
    UiSystem* ui = UiSystem::Current();
    if (!ui) return false;
    // The authored size on screen, which is the floor when shrinking. With fontSize 24, scale 1.5
    // and a player scale of 1.25, this is 36 and the target is 45.
    const int basePixels = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
    const int targetPixels =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale * _sizeScale)));
    // The rectangle's own width: a scaled label is stretched after layout, so it wraps the same at any scale.
    const rs::Vec2 stretch = RectScale(entity());
    const float sx = std::fabs(stretch.x), sy = std::fabs(stretch.y);
    // A rectangle 300 pixels wide under a scale of 1.5 wraps at 200. Zero means no wrapping to
    // TextLayout, and also stands in when the horizontal scale is zero.
    const int width = wrap && sx > 0 ? static_cast<int>(std::lround(screenRect().width / sx)) : 0;
    const std::uint32_t face = ui->fonts().generation();
    if (targetPixels == _laidTargetSize && width == _laidWidth && wrap == _laidWrap && richText == _laidRich &&
        face == _laidFace && text == _laidText && _laidSizeGeneration == _sizeScaleGeneration) {
        return true;
    }
    // Checked before the inputs are recorded: without a font here the old record stays, so the
    // next call tries again instead of taking the cached path.
    if (!ui->fonts().Get(basePixels)) return false;
    _laidFace = face;
    _laidText = text;
    _laidTargetSize = targetPixels;
    _laidWidth = width;
    _laidWrap = wrap;
    _laidRich = richText;
    _laidSizeGeneration = _sizeScaleGeneration;
    RichText::Parse(text, richText, _rich);
    const float roomX = sx > 0 ? screenRect().width / sx : 0;
    const float roomY = sy > 0 ? screenRect().height / sy : 0;
    // Larger text than authored shrinks back toward the authored size until it fits its rectangle: the
    // player's text-size step never cuts a label off.
    std::string scratch;
    // Each step takes off a sixteenth, at least one pixel, and stops at the authored size: 45, 43,
    // 41, 39, 37, 36. A target at or below the authored size is laid out once.
    for (int pixelSize = targetPixels;; pixelSize = std::max(basePixels, pixelSize - std::max(1, pixelSize / 16))) {
        TTF_Font* font = ui->fonts().Get(pixelSize);
        if (!font) return false;
        _layout.Build(_rich, width, [&](std::string_view piece) {
            // SDL_ttf needs a terminated string, which a view into the text is not; the one buffer
            // is reused for all measurements.
            scratch.assign(piece);
            int w = 0, h = 0;
            TTF_SizeUTF8(font, scratch.c_str(), &w, &h);
            return w;
        });
        _lineHeight = static_cast<int>(std::lround(static_cast<float>(TTF_FontLineSkip(font)) * lineSpacing));
        _laidPixelSize = pixelSize;
        // The authored size is accepted without a fit test, which also ends the loop.
        if (pixelSize <= basePixels) break;
        bool fits = true;
        for (const auto& line : _layout.lines) fits = fits && static_cast<float>(line.width) <= roomX + 0.5f;
        // Height counts only for wrapped text; an unwrapped label is judged by its line widths
        // alone.
        if (wrap)
            fits = fits && static_cast<float>(_layout.lines.size()) * static_cast<float>(_lineHeight) <= roomY + 0.5f;
        if (fits) break;
    }
    ++_layoutCount;
    // The old textures match the previous segments by index, so they must go with the previous
    // layout.
    ReleaseTextures();
    return true;
}

void Text::Draw(const UiDrawContext& ctx) {
    if (text.empty() || !UpdateLayout(ctx.scale)) return;
    const Color base = FinalColor(ctx.alpha);
    if (base.a <= 0) return;
    const Vec2 k = RectScale(entity());
    if (k.x == 0 || k.y == 0) return;

    const int outline = OutlinePixels(_laidPixelSize);
    // Textures belong to one renderer and have the outline thickness baked in, so a change of
    // either means rendering them again.
    if (!_texturesValid || _texturesFor != ctx.renderer || outline != _texturedOutline) {
        ReleaseTextures();
        TTF_Font* font = UiSystem::Current()->fonts().Get(_laidPixelSize);
        std::string scratch;
        _textures.reserve(_layout.segments.size());
        for (const TextSegment& seg : _layout.segments) {
            scratch.assign(TextLayout::SegmentText(_rich, seg));
            _textures.push_back(RenderPiece(ctx.renderer, font, scratch));
        }
        // Runs after the fill textures are made, because the outline set on the font would thicken
        // those too.
        if (outline > 0) {
            // The font is shared by every label of its size: its outline is set only while these are made.
            TTF_SetFontOutline(font, outline);
            _outlineTextures.reserve(_layout.segments.size());
            for (const TextSegment& seg : _layout.segments) {
                scratch.assign(TextLayout::SegmentText(_rich, seg));
                _outlineTextures.push_back(RenderPiece(ctx.renderer, font, scratch));
            }
            TTF_SetFontOutline(font, 0);
        }
        _texturedOutline = outline;
        _texturesFor = ctx.renderer;
        _texturesValid = true;
        _textureOwner = UiSystem::Current();
        if (_textureOwner) _textureOwner->TrackTextures(*this);
    }

    const UiRect r = screenRect();
    const float lineHeight = static_cast<float>(_lineHeight) * k.y;
    const float totalHeight = lineHeight * static_cast<float>(_layout.lines.size());
    // Spare height is shared out by the anchor: two 30-pixel lines in a height of 100 leave 40, so
    // middle alignment starts 20 down and lower alignment 40. Text taller than the rectangle gives
    // a negative spare and starts above it unless aligned to the top.
    const float top = r.y + (r.height - totalHeight) * VerticalFraction(alignment);
    const float hf = HorizontalFraction(alignment);
    Color outlineTint = outlineColor;
    outlineTint.a *= base.a;
    // The outline first, all of it, so that no outline covers a neighbouring segment's fill.
    for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass) {
        // Without an outline the loop starts at pass 1, so the empty outline list is never
        // indexed.
        const std::vector<SDL_Texture*>& textures = pass == 0 ? _outlineTextures : _textures;
        // An outlined render is larger by the outline on each side. Moving it back by that much,
        // scaled, centres it on the fill.
        const float inset = pass == 0 ? static_cast<float>(outline) : 0.0f;
        for (std::size_t li = 0; li < _layout.lines.size(); ++li) {
            const TextLine& line = _layout.lines[li];
            // Line origins are rounded to whole pixels to keep glyphs sharp.
            const float left = std::round(r.x + (r.width - static_cast<float>(line.width) * k.x) * hf);
            const float y = std::round(top + lineHeight * static_cast<float>(li));
            for (std::uint32_t s = line.firstSegment; s < line.firstSegment + line.segmentCount; ++s) {
                SDL_Texture* tex = textures[s];
                if (!tex) continue;
                const TextSegment& seg = _layout.segments[s];
                Color c = base;
                if (pass == 0) {
                    c = outlineTint;
                } else if (seg.colored) {
                    // A coloured run replaces the label's own colour but still follows its tint
                    // and opacity.
                    c = {seg.color.r * tint().r, seg.color.g * tint().g, seg.color.b * tint().b, seg.color.a * base.a};
                }
                Blit(ctx.renderer, tex, c, left + (static_cast<float>(seg.x) - inset) * k.x, y - inset * k.y, k);
            }
        }
    }
}

}  // namespace rs
