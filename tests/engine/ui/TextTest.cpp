/*
 * Checks text from markup to pixels: RichText::Parse turns a source string into plain text and
 * colour runs, TextLayout::Build wraps those into lines and segments, and Text draws them with a
 * face chosen by FontLibrary. The parsing and wrapping tests need no font, since they measure with
 * a fixed width per code point. The others use the fixture's UiSystem and draw into memory through
 * SDL's software renderer. Several rely on layoutCount to tell a fresh layout from a reused one.
 * Textures are tied to their renderer, so tests that drew text release them before destroying it.
 */
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "tests/engine/ui/UiFixture.h"

namespace rs::uitest {
namespace {

struct RunCase {
    const char* source;
    const char* plain;
    std::vector<std::pair<std::string, const char*>> runs;  // text of each run, "" or its colour as #RRGGBB
};

// An uncoloured run gives an empty string, which keeps it apart from a run explicitly coloured
// white. Alpha is left out, so #FFFFFF80 compares as #FFFFFF. The buffer fits the hash, six digits
// and the terminator for channels from 0 to 1.
std::string Hex(const RichTextRun& r) {
    if (!r.colored) return "";
    char buf[8];
    auto ch = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", ch(r.color.r), ch(r.color.g), ch(r.color.b));
    return buf;
}

TEST(RichTextTest, ParsesColourRunsBreaksAndKeepsUnknownTags) {
    // A nested colour returns to the outer one when it closes, and an unclosed colour runs to the
    // end. A tag with a malformed colour, an unknown tag or a stray closing tag stays in the text
    // as written. Empty input gives no runs at all.
    const RunCase cases[] = {
        {"plain", "plain", {{"plain", ""}}},
        {"a <color=#FF0000>red</color> b", "a red b", {{"a ", ""}, {"red", "#FF0000"}, {" b", ""}}},
        {"<color=#00ff00>g<color=#0000FF>b</color>g</color>",
         "gbg",
         {{"g", "#00FF00"}, {"b", "#0000FF"}, {"g", "#00FF00"}}},
        {"one<br>two<BR>three\nfour", "one\ntwo\nthree\nfour", {{"one\ntwo\nthree\nfour", ""}}},
        {"<b>bold</b>", "<b>bold</b>", {{"<b>bold</b>", ""}}},
        {"<color=#12345>x</color>", "<color=#12345>x</color>", {{"<color=#12345>x</color>", ""}}},
        {"a </color> b", "a </color> b", {{"a </color> b", ""}}},
        {"1 < 2 <br>3", "1 < 2 \n3", {{"1 < 2 \n3", ""}}},
        {"open <color=#FFFFFF80>half", "open half", {{"open ", ""}, {"half", "#FFFFFF"}}},
        {"", "", {}},
    };
    // One object serves every case, so runs left over from an earlier parse would show up as a
    // wrong count, notably in the empty last case.
    RichText rt;
    for (const RunCase& c : cases) {
        RichText::Parse(c.source, true, rt);
        EXPECT_EQ(rt.plain, c.plain) << c.source;
        // This has to stop the test on a mismatch, because the loop below indexes both lists by
        // the expected count.
        ASSERT_EQ(rt.runs.size(), c.runs.size()) << c.source;
        for (std::size_t i = 0; i < c.runs.size(); ++i) {
            // begin and end are byte offsets into plain, with end exclusive; the tags are already
            // gone from it.
            EXPECT_EQ(rt.plain.substr(rt.runs[i].begin, rt.runs[i].end - rt.runs[i].begin), c.runs[i].first)
                << c.source;
            EXPECT_EQ(Hex(rt.runs[i]), c.runs[i].second) << c.source;
        }
    }
    RichText::Parse("<color=#FF0000>x</color>", false, rt);  // markup off: taken literally
    EXPECT_EQ(rt.plain, "<color=#FF0000>x</color>");
}

/// Every code point 10 pixels wide.
int Mono(std::string_view s) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so the nine bytes of "ゲーム"
    // count as three code points, 30 pixels.
    int n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n * 10;
}

// Segments of all lines lie in one list; each line names its first segment and how many follow.
// Joining them hides the colour splits, so only the line breaks are compared.
std::vector<std::string> Lines(const RichText& rt, const TextLayout& layout) {
    std::vector<std::string> out;
    for (const TextLine& line : layout.lines) {
        std::string s;
        for (std::uint32_t i = 0; i < line.segmentCount; ++i) {
            s += TextLayout::SegmentText(rt, layout.segments[line.firstSegment + i]);
        }
        out.push_back(s);
    }
    return out;
}

TEST(TextLayoutTest, WrapsAtTheWidth) {
    struct Case {
        const char* source;
        int width;
        std::vector<std::string> lines;
    };
    // At 10 pixels per code point "the quick" is 90 wide and fits in 100, while adding " brown"
    // would make 150. The space at a break belongs to neither line. The limit is inclusive:
    // "redder" is exactly 60 wide and stays on one line.
    const Case cases[] = {
        {"the quick brown fox", 100, {"the quick", "brown fox"}},
        {"the quick brown fox", 0, {"the quick brown fox"}},  // no wrapping
        {"abcdefghijkl", 50, {"abcde", "fghij", "kl"}},       // one long word is cut
        {"ゲームを始める", 30, {"ゲーム", "を始め", "る"}},   // Japanese breaks anywhere ("ー" stays)
        {"开始游戏", 20, {"开始", "游戏"}},
        {"a<br>b c", 100, {"a", "b c"}},
        {"Começar o jogo", 80, {"Começar", "o jogo"}},
        {"red<color=#FF0000>der</color> x", 60, {"redder", "x"}},  // a word split by colour stays whole
    };
    RichText rt;
    TextLayout layout;
    for (const Case& c : cases) {
        RichText::Parse(c.source, true, rt);
        layout.Build(rt, c.width, Mono);
        EXPECT_EQ(Lines(rt, layout), c.lines) << c.source;
        // A width of 0 turns wrapping off, so there is no limit to hold the lines to.
        if (c.width > 0) {
            for (const TextLine& line : layout.lines) EXPECT_LE(line.width, c.width) << c.source;
        }
    }
    // Colour runs become segments placed one after the other.
    RichText::Parse("ab<color=#00FF00>cd</color>", true, rt);
    layout.Build(rt, 0, Mono);
    ASSERT_EQ(layout.segments.size(), 2u);
    // The second segment starts where "ab" ends, 2 × 10 pixels in.
    EXPECT_EQ(layout.segments[1].x, 20);
    EXPECT_TRUE(layout.segments[1].colored);
}

using TextTest = UiFixture;

TEST_F(TextTest, TheFontCoversAllFourLanguages) {
    TTF_Font* font = ui.fonts().Get(24);
    ASSERT_NE(font, nullptr) << "Noto Sans CJK is needed (Debian package fonts-noto-cjk)";
    // The samples cover plain Latin, Portuguese accents, kana and Chinese characters, all expected
    // from the one font. The U prefix gives whole code points, as the 32-bit SDL_ttf query needs.
    for (Uint32 cp : {U'A', U'ç', U'ã', U'ゲ', U'始', U'开', U'戏'}) {
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << "code point " << cp;
    }
}

TEST_F(TextTest, TheLocalePicksTheFaceOfTheCollectionAndLabelsFollowIt) {
    struct Case {
        const char* locale;
        const char* family;
    };
    const Case cases[] = {
        {"", "Noto Sans CJK JP"},      {"ja", "Noto Sans CJK JP"},
        {"zh-cn", "Noto Sans CJK SC"}, {"zh-tw", "Noto Sans CJK TC"},
        {"ko", "Noto Sans CJK KR"},    {"en", "Noto Sans CJK JP"},
        {"pt-br", "Noto Sans CJK JP"}, {"zh-cn:weight=200", "Noto Sans CJK JP"},  // not a locale: the default face
    };
    // The font is fetched again after each SetLocale, since the locale decides which face Get
    // returns.
    for (const Case& c : cases) {
        ui.fonts().SetLocale(c.locale);
        TTF_Font* font = ui.fonts().Get(24);
        ASSERT_NE(font, nullptr) << c.locale;
        EXPECT_STREQ(TTF_FontFaceFamilyName(font), c.family) << c.locale;
    }

    // Starts the label on the Japanese face, so that the later change to zh-cn is a real change of
    // face.
    ui.fonts().SetLocale("ja");
    auto* text = Rect("Label", 0, 0, 300, 100)->AddComponent<Text>();
    text->text = "强复画过";
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 200, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ui.Draw(renderer, 320, 200);
    ui.fonts().SetLocale("ja");
    ui.Draw(renderer, 320, 200);
    EXPECT_EQ(text->layoutCount(), 1) << "the same locale again changes nothing";
    ui.fonts().SetLocale("zh-cn");
    ui.Draw(renderer, 320, 200);
    EXPECT_EQ(text->layoutCount(), 2) << "a new face: laid out and drawn again";
    // The renderer owns the SDL textures, so the interface must let go of them while it still
    // exists. The surface goes last because the renderer draws into it.
    ui.ReleaseTextures(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// A phone has no fontconfig: the collection ships with the game, read through AssetFile, and the locale picks
// the face that fontconfig's rules pick on the desktop.
TEST_F(TextTest, TheShippedCollectionPicksTheSameFaceAsFontconfig) {
    ASSERT_NE(ui.fonts().Get(24), nullptr) << "Noto Sans CJK is needed (Debian package fonts-noto-cjk)";
    // The path is read after Get has succeeded, so both libraries work from the same collection
    // file.
    const std::string collection = ui.fonts().path();
    FontLibrary shipped;
    shipped.UsePackagedCollection(collection);
    struct Case {
        const char* locale;
        const char* family;
    };
    // The expected faces match those of the fontconfig test above; zh-TW is in capitals here, so
    // letter case must not matter.
    const Case cases[] = {
        {"", "Noto Sans CJK JP"},      {"ja", "Noto Sans CJK JP"},
        {"zh-cn", "Noto Sans CJK SC"}, {"zh-TW", "Noto Sans CJK TC"},
        {"ko", "Noto Sans CJK KR"},    {"en", "Noto Sans CJK JP"},
        {"pt-br", "Noto Sans CJK JP"}, {"zh-cn:weight=200", "Noto Sans CJK JP"},  // not a locale: the default face
    };
    for (const Case& c : cases) {
        shipped.SetLocale(c.locale);
        TTF_Font* font = shipped.Get(24);
        ASSERT_NE(font, nullptr) << c.locale;
        EXPECT_STREQ(TTF_FontFaceFamilyName(font), c.family) << c.locale;
    }
    // The loop ends on the JP face, and "en" selects that face as well, so the generation must not
    // move.
    const std::uint32_t generation = shipped.generation();
    shipped.SetLocale("en");  // the same face as pt-br before it: nothing to open again
    EXPECT_EQ(shipped.generation(), generation);

    FontLibrary missing;
    missing.UsePackagedCollection("fonts/not-shipped.ttc");
    // Two sizes are requested so that reporting once per size would show up as two errors instead
    // of one.
    EXPECT_EQ(missing.Get(24), nullptr);
    EXPECT_EQ(missing.Get(30), nullptr);
    EXPECT_EQ(world.log().Count(LogLevel::Error), 1u) << world.log().Text();
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "fonts/not-shipped.ttc"));
}

TEST_F(TextTest, UnchangedTextIsLaidOutOnce) {
    auto* text = Rect("Label", 0, 0, 300, 100)->AddComponent<Text>();
    text->text = "Hello <color=#FF0000>world</color>";
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    // The first draw lays the text out and the other four must reuse it.
    for (int i = 0; i < 5; ++i) ui.Draw(renderer, 1280, 720);
    EXPECT_EQ(text->layoutCount(), 1);
    text->text = "Hello";
    ui.Draw(renderer, 1280, 720);
    EXPECT_EQ(text->layoutCount(), 2);
    // The screen doubles from 1280 × 720 to 2560 × 1440, so the glyphs are needed at twice the
    // pixel size.
    ui.Draw(renderer, 2560, 1440);  // a new scale: laid out again at the new pixel size
    EXPECT_EQ(text->layoutCount(), 3);
    text->entity().GetComponent<RectTransform>()->sizeDelta.x = 200;  // a new wrap width
    ui.Draw(renderer, 2560, 1440);
    EXPECT_EQ(text->layoutCount(), 4);
    ui.ReleaseTextures(renderer);  // the renderer goes first; the label keeps its layout
    SDL_DestroyRenderer(renderer);
    EXPECT_EQ(text->layoutCount(), 4);
    SDL_FreeSurface(surface);
}

TEST_F(TextTest, AMissingFontIsOneClearErrorAndDrawsNothing) {
    ui.fonts().UseFontFile("/nonexistent/NotoSansCJK-Regular.ttc");
    auto* text = Rect("Label", 0, 0, 300, 100)->AddComponent<Text>();
    text->text = "ゲームを始める";
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 200, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    ui.Draw(renderer, 320, 200);
    // The second draw shows that a missing font is reported once, not on every frame.
    ui.Draw(renderer, 320, 200);
    EXPECT_EQ(world.log().Count(LogLevel::Error), 1u) << world.log().Text();
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "fonts-noto-cjk"));
    const auto* px = static_cast<const Uint32*>(surface->pixels);
    bool blank = true;
    // A plain index over width × height works because rows of a 32-bit surface have no padding.
    // Comparing with the first pixel needs no knowledge of the packed value of black.
    for (int i = 0; i < surface->w * surface->h; ++i) blank = blank && px[i] == px[0];
    EXPECT_TRUE(blank);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

/// Draws the interface on black into a picture of 640 × 360 and measures the lit pixels.
struct Picture {
    int lit = 0;  ///< pixels not black
    int red = 0;  ///< pixels clearly red (outline colour) and not white
    // The minimums start above any coordinate in the picture and the maximums below, so the first
    // lit pixel sets all four. With nothing lit, each minimum stays greater than its maximum.
    int minX = 1 << 20, maxX = -1, minY = 1 << 20, maxY = -1;
};

// Every call makes its own surface and renderer and releases the textures at the end, so two
// pictures of the same interface can be compared without sharing pixels or textures.
Picture Draw(UiSystem& ui) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    ui.Draw(renderer, 640, 360);
    // SDL may queue drawing commands until the present, so it comes before the pixels are read.
    SDL_RenderPresent(renderer);
    Picture p;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            // RGBA32 means the bytes lie in the order red, green, blue, alpha on any platform.
            // Rows are stepped by pitch, which is given in bytes.
            const auto* px = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
            // Faint edge pixels from smoothing count as black, so they don't widen the measured
            // box.
            if (px[0] < 40 && px[1] < 40 && px[2] < 40) continue;
            ++p.lit;
            // White glyphs fade to grey with equal channels, so their edges can't pass as red.
            if (px[0] > 150 && px[1] < 60 && px[2] < 60) ++p.red;
            p.minX = std::min(p.minX, x);
            p.maxX = std::max(p.maxX, x);
            p.minY = std::min(p.minY, y);
            p.maxY = std::max(p.maxY, y);
        }
    }
    ui.ReleaseTextures(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return p;
}

TEST_F(TextTest, AnOutlineRingsTheGlyphsInItsColour) {
    ui.SetScreenSize(640, 360);
    // With screen and reference equal the scale is 1, so a font size of 60 is also 60 pixels.
    canvas->referenceResolution = {640, 360};  // one canvas unit per pixel
    auto* text = Rect("Damage", 0, 0, 640, 360)->AddComponent<Text>();
    text->text = "47";
    text->fontSize = 60;
    text->alignment = TextAnchor::MiddleCenter;
    // Drawn before the outline is set, as the baseline for the colour count and the box.
    const Picture plain = Draw(ui);
    ASSERT_GT(plain.lit, 0);
    EXPECT_EQ(plain.red, 0);
    text->outlineColor = {1, 0, 0, 1};
    text->outlineWidth = 25;  // above 1: the thickest, a tenth of the font size
    // The width is capped at 1, and 1 × 60 / 10 = 6 pixels; a width of 0.5 gives half of that, 3.
    EXPECT_EQ(text->OutlinePixels(60), 6);
    text->outlineWidth = 0.5f;
    EXPECT_EQ(text->OutlinePixels(60), 3);
    // Back to the thickest outline, because the box below is expected to grow by 6 pixels on each
    // side.
    text->outlineWidth = 25;
    const Picture outlined = Draw(ui);
    EXPECT_GT(outlined.red, plain.lit / 2) << "a ring of red round every glyph";
    EXPECT_NEAR(outlined.minX, plain.minX - 6, 2);
    EXPECT_NEAR(outlined.maxX, plain.maxX + 6, 2);
    EXPECT_EQ(text->layoutCount(), 1) << "an outline changes the pictures, not the layout";
}

TEST_F(TextTest, TheEntitysScaleStretchesTheTextAboutItsPivotWithoutANewLayout) {
    Entity* e = Rect("Popup", 220, 130, 200, 100);
    e->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    // The pivot is now central, so the position becomes 220 + 100 and 130 + 50, which keeps the
    // rect where it was and puts the pivot at the centre of the picture.
    e->GetComponent<RectTransform>()->anchoredPosition = {320, 180};
    auto* text = e->AddComponent<Text>();
    text->text = "88";
    text->fontSize = 40;
    text->alignment = TextAnchor::MiddleCenter;
    ui.SetScreenSize(640, 360);
    canvas->referenceResolution = {640, 360};
    const Picture one = Draw(ui);
    e->transform().SetLocalScale({2, 2, 1});
    const Picture two = Draw(ui);
    // Both bounds are lit pixels, so the extent is their difference plus one.
    const float w1 = static_cast<float>(one.maxX - one.minX + 1), w2 = static_cast<float>(two.maxX - two.minX + 1);
    const float h1 = static_cast<float>(one.maxY - one.minY + 1), h2 = static_cast<float>(two.maxY - two.minY + 1);
    EXPECT_NEAR(w2 / w1, 2, 0.1);
    EXPECT_NEAR(h2 / h1, 2, 0.1);
    // About the pivot (the screen's centre): the ink's offset from it doubles too.
    EXPECT_NEAR((two.minX + two.maxX) / 2.0 - 320, 2 * ((one.minX + one.maxX) / 2.0 - 320), 1.5);
    // For example, ink centred at 183, which is 3 pixels from the pivot at 180, must move to 186
    // at scale 2. Scaling about any other point would break this.
    EXPECT_NEAR((two.minY + two.maxY) / 2.0 - 180, 2 * ((one.minY + one.maxY) / 2.0 - 180), 1.5);
    // The entity's scale only stretches the drawn result, unlike a change of canvas scale, which
    // lays the text out again.
    EXPECT_EQ(text->layoutCount(), 1);
}

}  // namespace
}  // namespace rs::uitest
