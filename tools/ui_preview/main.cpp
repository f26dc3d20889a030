// Draws a sample of the interface toolkit into a PNG, without a window: a panel with buttons in their four
// states, a toggle, a slider and text in the game's four languages with coloured runs.
//
//   ui_preview OUT.png [WIDTH HEIGHT]
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using namespace rs;

/// A white rounded rectangle with a lighter rim, `size` texels square, for nine-slice panels and buttons.
SDL_Texture* RoundedTexture(SDL_Renderer* renderer, int size, float radius, float rim) {
    // RGBA32 fixes the order of the bytes in memory on any host, which the writes to p[0]..p[3]
    // below rely on.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<Uint8*>(s->pixels);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance outside the rounded rectangle's inner box, for a soft edge.
            const float cx = std::max({radius - (static_cast<float>(x) + 0.5f), 0.0f,
                                       (static_cast<float>(x) + 0.5f) - (static_cast<float>(size) - radius)});
            const float cy = std::max({radius - (static_cast<float>(y) + 0.5f), 0.0f,
                                       (static_cast<float>(y) + 0.5f) - (static_cast<float>(size) - radius)});
            // Zero inside the inner box, otherwise the distance from it. With size 48 and radius
            // 14, the middle of the left edge has 13.5 and the corner texel about 19.1.
            const float d = std::sqrt(cx * cx + cy * cy);
            // Fades over one texel around the radius: 13.5 gives full coverage, 14 gives half and
            // 14.5 or more gives none.
            const float coverage = Clamp01(radius - d + 0.5f);
            // With radius 14 and rim 2 the limit is 11.5. Halfway down the left side, x 1 has
            // distance 12.5 and is rim, while x 2 has 11.5 and is not.
            const bool onRim =
                d > radius - rim - 0.5f || std::min({x, y, size - 1 - x, size - 1 - y}) < static_cast<int>(rim);
            const Uint8 shade = onRim ? 255 : 215;
            // Rows are stepped by pitch, since SDL may pad them beyond size * 4 bytes.
            Uint8* p = px + y * s->pitch + x * 4;
            p[0] = p[1] = p[2] = shade;
            p[3] = static_cast<Uint8>(coverage * 255.0f);
        }
    }
    // The texture is a copy of the pixels, so the surface can be freed here. The caller owns the
    // texture and must destroy it before the renderer.
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(s);
    return t;
}

// Adds the RectTransform itself, so call it once on an entity that has none yet. In the calls
// below, offsets from a top anchor (y 1) are negative and those from a bottom anchor (y 0)
// positive.
RectTransform* Place(Entity* e, Vec2 anchor, Vec2 pos, Vec2 size) {
    auto* rt = e->AddComponent<RectTransform>();
    rt->Set(anchor, pos, size);
    return rt;
}

// The text goes on a child entity of its own, inset from the parent, so the same helper serves
// bare rectangles and buttons that already carry an Image. The Text is returned for further
// settings, such as the body's line spacing.
Text* Label(Runtime& rt, Entity* parent, const std::string& text, int size, TextAnchor align, Color color) {
    Entity* e = rt.CreateEntity("Label", parent);
    e->AddComponent<RectTransform>()->Stretch(12, 12, 4, 4);
    auto* t = e->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = align;
    t->color = color;
    return t;
}

}  // namespace

// Builds the widget tree in code, lays it out, sends pointer events, draws one frame and saves it.
// Returns 0 when the PNG is saved, 1 when there is no renderer or saving fails, and 2 for bad
// arguments.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: ui_preview OUT.png [WIDTH HEIGHT]\n");
        return 2;
    }
    // The size counts only when both numbers are given; a lone WIDTH is ignored. atoi turns text
    // that is not a number into 0, which the check below rejects.
    const int width = argc >= 4 ? std::atoi(argv[2]) : 1280;
    const int height = argc >= 4 ? std::atoi(argv[3]) : 720;
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "ui_preview: WIDTH and HEIGHT must be positive\n");
        return 2;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // The renderer draws straight into the surface's pixels. That is what makes a window
    // unnecessary, and why the surface must outlive the renderer.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        std::fprintf(stderr, "ui_preview: no software renderer: %s\n", SDL_GetError());
        return 1;
    }

    Runtime runtime;
    UiSystem ui;
    ui.SetScreenSize(width, height);
    runtime.AddSystem(ui);

    SDL_Texture* rounded = RoundedTexture(renderer, 48, 14, 2);
    // The borders of 16 enclose the corner radius of 14, so the curves stay within the corner
    // slices and only the middle 16 texels stretch both ways. The images below keep pointers to
    // these two locals, which must therefore live until drawing is done.
    UiSprite panelSprite{rounded, {0, 0, 48, 48}, 16, 16, 16, 16, nullptr};
    UiSprite buttonSprite{rounded, {0, 0, 48, 48}, 16, 16, 16, 16, nullptr};

    // Kept for the pointer events sent after the layout.
    EventSystem* events = runtime.CreateEntity("EventSystem")->AddComponent<EventSystem>();
    Entity* canvasEntity = runtime.CreateEntity("Canvas");
    canvasEntity->AddComponent<Canvas>();

    // Panel.
    Entity* panel = runtime.CreateEntity("Panel", canvasEntity);
    Place(panel, {0.5f, 0.5f}, {0, 0}, {760, 620});
    auto* panelImage = panel->AddComponent<Image>();
    panelImage->sprite = &panelSprite;
    panelImage->type = ImageType::Sliced;
    panelImage->color = {0.13f, 0.15f, 0.24f, 0.96f};

    Entity* title = runtime.CreateEntity("Title", panel);
    Place(title, {0.5f, 1}, {0, -20}, {700, 60});
    Label(runtime, title, "Runesiege", 40, TextAnchor::MiddleCenter, {1.0f, 0.86f, 0.55f, 1});

    // Buttons in a column: normal, highlighted, pressed, disabled.
    Entity* column = runtime.CreateEntity("Buttons", panel);
    // Four buttons of 64 and three gaps of 12 need 292 of the 300 units in height.
    Place(column, {0, 1}, {30, -100}, {360, 300});
    auto* layout = column->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 12;
    // The column sets the width of its children, which is why the buttons below leave theirs at 0.
    layout->childControlWidth = true;
    const char* labels[4] = {"Start the game", "ゲームを始める", "开始游戏", "Começar o jogo"};
    const char* states[4] = {"normal", "highlighted", "pressed", "disabled"};
    Button* buttons[4];
    for (int i = 0; i < 4; ++i) {
        Entity* b = runtime.CreateEntity(std::string("Button ") + states[i], column);
        b->AddComponent<RectTransform>()->sizeDelta = {0, 64};
        auto* img = b->AddComponent<Image>();
        img->sprite = &buttonSprite;
        img->type = ImageType::Sliced;
        img->color = {0.30f, 0.45f, 0.85f, 1};
        buttons[i] = b->AddComponent<Button>();
        buttons[i]->highlightedColor = {1.25f, 1.25f, 1.25f, 1};
        buttons[i]->pressedColor = {0.6f, 0.6f, 0.6f, 1};
        // Selection looks like the normal state, so it cannot be mistaken for one of the four
        // being shown.
        buttons[i]->selectedColor = buttons[i]->normalColor;
        Label(runtime, b, labels[i], 26, TextAnchor::MiddleCenter, Color::White());
    }
    // The last one is switched off and shows the locked grey look of a choice not yet unlocked.
    buttons[3]->interactable = false;
    buttons[3]->disabledColor = {1, 1, 1, 0.75f};
    buttons[3]->entity().GetComponent<Image>()->locked = true;
    // The Text sits on the child that Label made, not on the button entity, hence the search
    // through the children.
    buttons[3]->entity().GetComponentInChildren<Text>()->color = {0.65f, 0.65f, 0.65f, 1};

    // Captions telling which state each button shows.
    Entity* captions = runtime.CreateEntity("Captions", panel);
    // The same top, spacing and row height as the button column keep each caption level with its
    // button. The columns are 10 units apart, as the buttons end at 30 + 360 = 390.
    Place(captions, {0, 1}, {400, -100}, {160, 300});
    auto* capLayout = captions->AddComponent<VerticalLayoutGroup>();
    capLayout->spacing = 12;
    capLayout->childControlWidth = true;
    for (const char* s : states) {
        Entity* c = runtime.CreateEntity("Caption", captions);
        c->AddComponent<RectTransform>()->sizeDelta = {0, 64};
        Label(runtime, c, std::string("← ") + s, 20, TextAnchor::MiddleLeft, {0.7f, 0.74f, 0.85f, 1});
    }

    // Toggle with its check mark, on.
    Entity* toggleEntity = runtime.CreateEntity("Toggle", panel);
    Place(toggleEntity, {0, 1}, {560, -100}, {170, 40});
    Entity* box = runtime.CreateEntity("Box", toggleEntity);
    Place(box, {0, 0.5f}, {0, 0}, {40, 40});
    auto* boxImage = box->AddComponent<Image>();
    boxImage->sprite = &buttonSprite;
    boxImage->type = ImageType::Sliced;
    boxImage->borderScale = 0.6f;
    boxImage->color = {0.85f, 0.88f, 0.95f, 1};
    Entity* check = runtime.CreateEntity("Check", box);
    // An inset of 9 on each side leaves a 22 by 22 mark in the 40 by 40 box.
    check->AddComponent<RectTransform>()->Stretch(9, 9, 9, 9);
    auto* checkImage = check->AddComponent<Image>();
    checkImage->color = {0.2f, 0.75f, 0.35f, 1};
    auto* toggle = toggleEntity->AddComponent<Toggle>();
    // Both graphics are assigned before the state is set, so the toggle already has its check mark
    // when it is switched on.
    toggle->targetGraphic = boxImage;
    toggle->graphic = checkImage;
    toggle->SetIsOnWithoutNotify(true);
    Entity* toggleLabel = runtime.CreateEntity("ToggleLabel", toggleEntity);
    Place(toggleLabel, {0, 0.5f}, {48, 0}, {130, 40});
    Label(runtime, toggleLabel, "Shake", 22, TextAnchor::MiddleLeft, Color::White());

    // Slider at 70 %.
    Entity* sliderEntity = runtime.CreateEntity("Slider", panel);
    Place(sliderEntity, {0, 1}, {560, -205}, {170, 20});
    auto* track = sliderEntity->AddComponent<Image>();
    track->sprite = &buttonSprite;
    track->type = ImageType::Sliced;
    // The sprite's upper and lower borders add up to 32, more than the track's height of 20, hence
    // a border scale well below 1.
    track->borderScale = 0.3f;
    track->color = {0.25f, 0.27f, 0.36f, 1};
    Entity* fillArea = runtime.CreateEntity("FillArea", sliderEntity);
    fillArea->AddComponent<RectTransform>()->Stretch();
    Entity* fill = runtime.CreateEntity("Fill", fillArea);
    auto* fillRect = fill->AddComponent<RectTransform>();
    // The fill has no extra size of its own; the slider receives its rectangle through fillRect
    // below.
    fillRect->sizeDelta = {0, 0};
    auto* fillImage = fill->AddComponent<Image>();
    fillImage->sprite = &buttonSprite;
    fillImage->type = ImageType::Sliced;
    fillImage->borderScale = 0.3f;
    fillImage->color = {1.0f, 0.55f, 0.2f, 1};
    Entity* handleArea = runtime.CreateEntity("HandleArea", sliderEntity);
    handleArea->AddComponent<RectTransform>()->Stretch();
    Entity* handle = runtime.CreateEntity("Handle", handleArea);
    auto* handleRect = handle->AddComponent<RectTransform>();
    handleRect->sizeDelta = {24, 16};
    auto* handleImage = handle->AddComponent<Image>();
    handleImage->sprite = &buttonSprite;
    handleImage->type = ImageType::Sliced;
    handleImage->borderScale = 0.5f;
    auto* slider = sliderEntity->AddComponent<Slider>();
    // The rectangles are connected before the value is set, so the slider already knows its parts
    // when it receives 0.7.
    slider->fillRect = fillRect;
    slider->handleRect = handleRect;
    slider->targetGraphic = handleImage;
    slider->SetValueWithoutNotify(0.7f);
    Entity* sliderLabel = runtime.CreateEntity("SliderLabel", panel);
    Place(sliderLabel, {0, 1}, {548, -160}, {200, 40});
    // This text is fixed and does not follow the slider; change it together with the value above.
    Label(runtime, sliderLabel, "Music 70%", 20, TextAnchor::MiddleLeft, {0.7f, 0.74f, 0.85f, 1});

    // Rich text in the four languages.
    Entity* body = runtime.CreateEntity("Body", panel);
    Place(body, {0.5f, 0}, {0, 20}, {700, 190});
    // One block covers colour runs, explicit breaks, Japanese and Chinese on the same line,
    // accented Latin letters and automatic wrapping. The b tag is deliberate: it shows what
    // happens to a tag the toolkit does not know.
    auto* bodyText = Label(runtime, body,
                           "Survive <color=#FFB347>15 minutes</color> against the horde.<br>"
                           "<color=#66E0FF>氷</color>の力で敵を凍らせろ！ 用<color=#FF6A4D>火焰</color>烧尽黑暗。<br>"
                           "Sobreviva à noite e ganhe <color=#FFE066>pontos de runa</color>. "
                           "Long lines wrap at the width of their rectangle, and <b>unknown tags</b> stay as text.",
                           22, TextAnchor::LowerLeft, Color::White());
    bodyText->lineSpacing = 1.05f;

    // States shown by real pointer input: the mouse over the second button, a finger holding the third.
    ui.UpdateLayout();
    // Mouse and finger have separate pointer ids, so one button can be hovered while another is
    // held.
    events->PointerMove(kMousePointerId, buttons[1]->screenCenter());
    // No release follows, so the third button is still held when the frame is drawn.
    events->PointerDown(0, buttons[2]->screenCenter());

    SDL_SetRenderDrawColor(renderer, 10, 12, 24, 255);
    SDL_RenderClear(renderer);
    ui.Draw(renderer, width, height);
    // SDL may queue drawing commands; presenting flushes them into the surface, so this has to
    // come before the PNG is saved.
    SDL_RenderPresent(renderer);
    // The result is kept instead of returning at once, so the cleanup below also runs after a
    // failed save.
    const int saved = IMG_SavePNG(surface, argv[1]);
    if (saved != 0) std::fprintf(stderr, "ui_preview: could not write %s: %s\n", argv[1], IMG_GetError());
    else std::printf("wrote %s (%dx%d)\n", argv[1], width, height);

    // Locals are destroyed in reverse order, so ui goes before runtime; removing it first keeps
    // the runtime from holding a system that no longer exists.
    runtime.RemoveSystem(ui);
    // Textures belong to the renderer, so they are released while it still exists. The surface
    // goes last, because the renderer draws into it.
    ui.ReleaseTextures(renderer);
    SDL_DestroyTexture(rounded);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return saved == 0 ? 0 : 1;
}
