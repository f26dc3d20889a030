/*
 * Draws a sprite or a plain coloured rectangle as textured geometry. Draw settles the colour and
 * texture, turns the sprite's source rectangle into texture coordinates, and then trims both for a
 * filled image or splits both into nine cells for a sliced one. Either way it ends in DrawQuads,
 * which takes matching lists of screen edges and texture edges and sends the grid to SDL in one
 * call.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/data/Reflect.h"
#include "engine/ui/UiSpriteField.h"

namespace rs {

namespace {
const bool kImageEnums =
    (ReflectEnum<ImageType>(
         "ImageType", {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}}),
     ReflectEnum<FillMethod>("FillMethod",
                             {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}}),
     true);

void DrawQuads(SDL_Renderer* r, SDL_Texture* tex, const float* xs, const float* ys, const float* us, const float* vs,
               int columns, int rows, SDL_Color color) {
    // A grid of up to 3 x 3 cells (nine-slice), one draw call. Textured cells larger than kMaxCellPixels are
    // cut into smaller ones: SDL's software renderer samples outside the picture on large textured triangles,
    // which shows as blocks of neighbouring pictures in a stretched panel.
    constexpr float kMaxCellPixels = 128;
    constexpr int kMaxCuts = 16;
    // The buffers keep their capacity between draws, so they must be cleared on entry.
    static thread_local std::vector<SDL_Vertex> verts;
    static thread_local std::vector<int> indices;
    verts.clear();
    indices.clear();
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            const float w = xs[i + 1] - xs[i], h = ys[j + 1] - ys[j];
            // Nine-slice cells collapse to nothing when a border is 0 or the borders use up the
            // rectangle; they add no vertices.
            if (w <= 0 || h <= 0) continue;
            // A cell 300 pixels wide is cut into ceil(2.34) = 3 pieces of 100. Past 16 cuts, that
            // is 2048 pixels, the pieces grow beyond the limit instead. Without a texture nothing
            // is sampled, so one piece is enough.
            const int cx = tex ? std::clamp(static_cast<int>(std::ceil(w / kMaxCellPixels)), 1, kMaxCuts) : 1;
            const int cy = tex ? std::clamp(static_cast<int>(std::ceil(h / kMaxCellPixels)), 1, kMaxCuts) : 1;
            // Cells do not share vertices, since each has its own cuts, so indices count from the
            // cell's first vertex.
            const int first = static_cast<int>(verts.size());
            for (int y = 0; y <= cy; ++y) {
                const float fy = static_cast<float>(y) / static_cast<float>(cy);
                for (int x = 0; x <= cx; ++x) {
                    const float fx = static_cast<float>(x) / static_cast<float>(cx);
                    SDL_Vertex v;
                    v.position = {xs[i] + w * fx, ys[j] + h * fy};
                    v.color = color;
                    v.tex_coord = {us[i] + (us[i + 1] - us[i]) * fx, vs[j] + (vs[j + 1] - vs[j]) * fy};
                    verts.push_back(v);
                }
            }
            for (int y = 0; y < cy; ++y) {
                for (int x = 0; x < cx; ++x) {
                    // Each vertex row holds cx + 1 points. With cx = 2 the first piece uses
                    // offsets 0, 1, 3 and 4, as triangles 0-1-3 and 1-4-3.
                    const int a = first + y * (cx + 1) + x, b2 = a + 1, c = a + cx + 1, d = c + 1;
                    indices.insert(indices.end(), {a, b2, c, b2, d, c});
                }
            }
        }
    }
    if (indices.empty()) return;
    SDL_RenderGeometry(r, tex, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
}
}  // namespace

const Reflect<Image> kImage = Reflect<Image>("Image")
                                  .Base<Graphic>()
                                  .Field("sprite", &Image::sprite)
                                  .Field("type", &Image::type)
                                  // "type" names the component in scene files, so data sets the kind here.
                                  .Field("imageType", &Image::type)
                                  .Field("fillMethod", &Image::fillMethod)
                                  .Field("fillAmount", &Image::fillAmount)
                                  .Field("borderScale", &Image::borderScale)
                                  .Field("locked", &Image::locked)
                                  .Method("SetLocked", &Image::SetLocked)
                                  .Method("SetFillAmount", &Image::SetFillAmount);

Color Image::LockedColor(Color c) {
    // The weights add up to 1, so white gives 0.55 grey; opacity is left as it was.
    const float grey = (0.299f * c.r + 0.587f * c.g + 0.114f * c.b) * 0.55f;
    return {grey, grey, grey, c.a};
}

void Image::Draw(const UiDrawContext& ctx) {
    UiRect r = screenRect();
    if (r.width <= 0 || r.height <= 0) return;
    Color c = FinalColor(ctx.alpha);
    if (c.a <= 0) return;
    SDL_Texture* tex = sprite ? sprite->texture : nullptr;
    if (locked) {
        // A prepared locked picture is drawn with the normal colour; without one the colour itself
        // is turned grey.
        if (sprite && sprite->lockedTexture) {
            tex = sprite->lockedTexture;
        } else {
            c = LockedColor(c);
        }
    }
    const SDL_Color sc = ToSdlColor(c);

    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    int tw = 1, th = 1;
    SDL_Rect src{0, 0, 0, 0};
    if (tex) {
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        src = sprite->source;
        // An empty source rectangle means the whole texture. A non-null tex implies a sprite, so
        // reading it here is valid.
        if (src.w <= 0 || src.h <= 0) src = {0, 0, tw, th};
        // Texture coordinates are fractions of the texture: a source at x 64, 32 wide, in a 256
        // pixel texture runs from 0.25 to 0.375.
        u0 = static_cast<float>(src.x) / static_cast<float>(tw);
        v0 = static_cast<float>(src.y) / static_cast<float>(th);
        u1 = static_cast<float>(src.x + src.w) / static_cast<float>(tw);
        v1 = static_cast<float>(src.y + src.h) / static_cast<float>(th);
    }

    if (type == ImageType::Filled) {
        const float f = Clamp01(fillAmount);
        if (f <= 0) return;
        if (fillMethod == FillMethod::Horizontal) {
            r.width *= f;
            // The picture is cut by the same share as the rectangle, so a partial fill reveals it
            // without squeezing it.
            u1 = u0 + (u1 - u0) * f;
        } else {
            // Filled from the bottom: keep the lower part of the rectangle and of the picture.
            r.y += r.height * (1 - f);
            // The height shrinks only after y has used the full value: 100 pixels at 0.3 moves y
            // down 70 and leaves 30.
            r.height *= f;
            v0 = v1 - (v1 - v0) * f;
        }
    }

    if (type == ImageType::Sliced && tex && sprite->hasBorder()) {
        // Borders are scaled for the screen edges only; the texture edges below use them unscaled,
        // in picture pixels.
        const float px = ctx.scale * borderScale;
        float l = sprite->borderLeft * px, rr = sprite->borderRight * px;
        float t = sprite->borderTop * px, b = sprite->borderBottom * px;
        // Borders wider than the rectangle shrink together so the corners meet.
        if (l + rr > r.width) {
            // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and keep
            // their proportion.
            const float k = r.width / (l + rr);
            l *= k;
            rr *= k;
        }
        if (t + b > r.height) {
            const float k = r.height / (t + b);
            t *= k;
            b *= k;
        }
        const float fw = static_cast<float>(tw), fh = static_cast<float>(th);
        const float xs[4] = {r.x, r.x + l, r.xMax() - rr, r.xMax()};
        const float ys[4] = {r.y, r.y + t, r.yMax() - b, r.yMax()};
        const float us[4] = {u0, u0 + sprite->borderLeft / fw, u1 - sprite->borderRight / fw, u1};
        const float vs[4] = {v0, v0 + sprite->borderTop / fh, v1 - sprite->borderBottom / fh, v1};
        DrawQuads(ctx.renderer, tex, xs, ys, us, vs, 3, 3, sc);
        return;
    }
    // Simple and filled images end here as one cell, as does a sliced one without a texture or
    // border.
    const float xs[2] = {r.x, r.xMax()};
    const float ys[2] = {r.y, r.yMax()};
    const float us[2] = {u0, u1};
    const float vs[2] = {v0, v1};
    DrawQuads(ctx.renderer, tex, xs, ys, us, vs, 1, 1, sc);
}

}  // namespace rs
