#include "engine/ui/Text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/ui/UiSystem.h"

namespace rs {

namespace {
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
                                .Method("SetText", &Text::SetText);

Text::Text() { raycastTarget = false; }

Text::Text(const Text& o)
    : Graphic(o),
      text(o.text),
      fontSize(o.fontSize),
      alignment(o.alignment),
      wrap(o.wrap),
      richText(o.richText),
      lineSpacing(o.lineSpacing) {}

Text::~Text() { ReleaseTextures(); }

void Text::ReleaseTextures() {
    for (SDL_Texture* t : _textures) {
        if (t) SDL_DestroyTexture(t);
    }
    _textures.clear();
    _texturesValid = false;
    _texturesFor = nullptr;
    if (_textureOwner) _textureOwner->UntrackTextures(*this);
    _textureOwner = nullptr;
}

bool Text::UpdateLayout(float scale) {
    UiSystem* ui = UiSystem::Current();
    if (!ui) return false;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
    TTF_Font* font = ui->fonts().Get(pixelSize);
    if (!font) return false;
    const int width = wrap ? static_cast<int>(std::lround(screenRect().width)) : 0;
    if (pixelSize == _laidPixelSize && width == _laidWidth && wrap == _laidWrap && richText == _laidRich &&
        text == _laidText) {
        return true;
    }
    _laidText = text;
    _laidPixelSize = pixelSize;
    _laidWidth = width;
    _laidWrap = wrap;
    _laidRich = richText;
    RichText::Parse(text, richText, _rich);
    std::string scratch;
    _layout.Build(_rich, width, [&](std::string_view piece) {
        scratch.assign(piece);
        int w = 0, h = 0;
        TTF_SizeUTF8(font, scratch.c_str(), &w, &h);
        return w;
    });
    _lineHeight = static_cast<int>(std::lround(static_cast<float>(TTF_FontLineSkip(font)) * lineSpacing));
    ++_layoutCount;
    ReleaseTextures();
    return true;
}

void Text::Draw(const UiDrawContext& ctx) {
    if (text.empty() || !UpdateLayout(ctx.scale)) return;
    const Color base = FinalColor(ctx.alpha);
    if (base.a <= 0) return;

    if (!_texturesValid || _texturesFor != ctx.renderer) {
        ReleaseTextures();
        TTF_Font* font = UiSystem::Current()->fonts().Get(_laidPixelSize);
        std::string scratch;
        _textures.reserve(_layout.segments.size());
        for (const TextSegment& seg : _layout.segments) {
            scratch.assign(TextLayout::SegmentText(_rich, seg));
            SDL_Texture* tex = nullptr;
            if (!scratch.empty()) {
                if (SDL_Surface* surf = TTF_RenderUTF8_Blended(font, scratch.c_str(), SDL_Color{255, 255, 255, 255})) {
                    tex = SDL_CreateTextureFromSurface(ctx.renderer, surf);
                    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
                    SDL_FreeSurface(surf);
                }
            }
            _textures.push_back(tex);
        }
        _texturesFor = ctx.renderer;
        _texturesValid = true;
        _textureOwner = UiSystem::Current();
        if (_textureOwner) _textureOwner->TrackTextures(*this);
    }

    const UiRect r = screenRect();
    const float totalHeight = static_cast<float>(_lineHeight) * static_cast<float>(_layout.lines.size());
    const float top = r.y + (r.height - totalHeight) * VerticalFraction(alignment);
    const float hf = HorizontalFraction(alignment);
    for (std::size_t li = 0; li < _layout.lines.size(); ++li) {
        const TextLine& line = _layout.lines[li];
        const float left = r.x + (r.width - static_cast<float>(line.width)) * hf;
        const float y = top + static_cast<float>(_lineHeight) * static_cast<float>(li);
        for (std::uint32_t s = line.firstSegment; s < line.firstSegment + line.segmentCount; ++s) {
            SDL_Texture* tex = _textures[s];
            if (!tex) continue;
            const TextSegment& seg = _layout.segments[s];
            Color c = base;
            if (seg.colored) {
                c = {seg.color.r * tint().r, seg.color.g * tint().g, seg.color.b * tint().b, seg.color.a * base.a};
            }
            const SDL_Color sc = ToSdlColor(c);
            SDL_SetTextureColorMod(tex, sc.r, sc.g, sc.b);
            SDL_SetTextureAlphaMod(tex, sc.a);
            int tw = 0, th = 0;
            SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
            const SDL_Rect dst{static_cast<int>(std::lround(left)) + seg.x, static_cast<int>(std::lround(y)), tw, th};
            SDL_RenderCopy(ctx.renderer, tex, nullptr, &dst);
        }
    }
}

}  // namespace rs
