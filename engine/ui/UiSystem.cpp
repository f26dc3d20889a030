#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace rs {

namespace {
UiSystem* gCurrent = nullptr;

int Depth(const Entity& e) {
    int d = 0;
    for (const Entity* p = e.parent(); p; p = p->parent()) ++d;
    return d;
}

// Visits the graphics under `e` in draw order, each with the opacity of the canvas groups above it; a subtree
// whose groups make it fully transparent is skipped, as drawing skips it.
template <class Visit>
void WalkDrawn(Entity& e, UiDrawContext& ctx, Visit& visit) {
    if (!e.activeInHierarchy()) return;
    const float saved = ctx.alpha;
    if (const CanvasGroup* g = e.GetComponent<CanvasGroup>(); g && g->isActiveAndEnabled()) {
        ctx.alpha = g->ignoreParentGroups ? g->alpha : ctx.alpha * g->alpha;
    }
    if (ctx.alpha > 0) {
        for (std::size_t i = 0; i < e.components().size(); ++i) {
            Component* c = e.components()[i].get();
            if (!c->isActiveAndEnabled()) continue;
            if (auto* graphic = dynamic_cast<Graphic*>(c)) visit(*graphic, ctx);
        }
        for (Entity* child : e.children()) WalkDrawn(*child, ctx, visit);
    }
    ctx.alpha = saved;
}

void DrawTree(Entity& e, UiDrawContext& ctx) {
    auto draw = [](Graphic& graphic, const UiDrawContext& c) { graphic.Draw(c); };
    WalkDrawn(e, ctx, draw);
}
}  // namespace

UiSystem::UiSystem() : _previous(gCurrent) {
    gCurrent = this;
    _canvases.reserve(8);
    _selectables.reserve(64);
    _layoutGroups.reserve(16);
    _canvasGroups.reserve(64);
}

UiSystem::~UiSystem() {
    // Components still registered forget this service, so they never reach it after it is gone.
    for (Canvas* c : _canvases) c->_ui = nullptr;
    for (Selectable* s : _selectables) s->_ui = nullptr;
    for (LayoutGroup* g : _layoutGroups) g->_ui = nullptr;
    for (CanvasGroup* g : _canvasGroups) g->_ui = nullptr;
    for (Text* t : _texts) t->_textureOwner = nullptr;
    if (gCurrent == this) gCurrent = _previous;
}

UiSystem* UiSystem::Current() { return gCurrent; }

SafeInsets UiSystem::safeInsets() const {
    SafeInsets in = SafeArea::Current();
    const int maxX = _screenWidth / 3, maxY = _screenHeight / 3;
    in.left = std::min(in.left, maxX);
    in.right = std::min(in.right, maxX);
    in.top = std::min(in.top, maxY);
    in.bottom = std::min(in.bottom, maxY);
    return in;
}

void UiSystem::SetScreenSize(int width, int height) {
    _screenWidth = std::max(1, width);
    _screenHeight = std::max(1, height);
}

void UiSystem::Register(Canvas& c) {
    if (std::find(_canvases.begin(), _canvases.end(), &c) != _canvases.end()) return;
    c._serial = _nextCanvasSerial++;
    c._ui = this;
    _canvases.push_back(&c);
}

void UiSystem::Unregister(Canvas& c) {
    std::erase(_canvases, &c);
    c._ui = nullptr;
}

void UiSystem::Register(Selectable& s) {
    if (std::find(_selectables.begin(), _selectables.end(), &s) == _selectables.end()) _selectables.push_back(&s);
}

void UiSystem::Unregister(Selectable& s) { std::erase(_selectables, &s); }

void UiSystem::Register(LayoutGroup& g) {
    if (std::find(_layoutGroups.begin(), _layoutGroups.end(), &g) == _layoutGroups.end()) _layoutGroups.push_back(&g);
}

void UiSystem::Unregister(LayoutGroup& g) { std::erase(_layoutGroups, &g); }

void UiSystem::Register(CanvasGroup& g) {
    if (std::find(_canvasGroups.begin(), _canvasGroups.end(), &g) == _canvasGroups.end()) _canvasGroups.push_back(&g);
}

void UiSystem::Unregister(CanvasGroup& g) { std::erase(_canvasGroups, &g); }

void UiSystem::TrackTextures(Text& t) {
    if (std::find(_texts.begin(), _texts.end(), &t) == _texts.end()) _texts.push_back(&t);
}

void UiSystem::UntrackTextures(Text& t) { std::erase(_texts, &t); }

void UiSystem::ReleaseTextures(SDL_Renderer* renderer) {
    // Index loop from the back: each label leaves the list as it frees its textures.
    for (std::size_t i = _texts.size(); i-- > 0;) {
        if (i < _texts.size() && _texts[i]->_texturesFor == renderer) _texts[i]->ReleaseTextures();
    }
}

const std::vector<Canvas*>& UiSystem::SortedCanvases() {
    std::sort(_canvases.begin(), _canvases.end(), [](const Canvas* a, const Canvas* b) {
        // Camera-space canvases belong to the world's picture; overlays come after them.
        const bool aOverlay = a->renderMode == CanvasRenderMode::ScreenSpaceOverlay;
        const bool bOverlay = b->renderMode == CanvasRenderMode::ScreenSpaceOverlay;
        if (aOverlay != bOverlay) return bOverlay;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->serial() < b->serial();
    });
    return _canvases;
}

void UiSystem::UpdateLayout() {
    // Parents first, so a nested group sees the size its parent gave it.
    std::sort(_layoutGroups.begin(), _layoutGroups.end(),
              [](const LayoutGroup* a, const LayoutGroup* b) { return Depth(a->entity()) < Depth(b->entity()); });
    for (std::size_t i = 0; i < _layoutGroups.size(); ++i) _layoutGroups[i]->SetLayout();
}

void UiSystem::UpdateSelectableVisuals() {
    for (std::size_t i = 0; i < _selectables.size(); ++i) _selectables[i]->UpdateVisual();
}

void UiSystem::Draw(SDL_Renderer* renderer, int width, int height) {
    if (!renderer) return;
    SetScreenSize(width, height);
    UpdateLayout();
    UpdateSelectableVisuals();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (Canvas* canvas : SortedCanvases()) {
        if (!canvas->isActiveAndEnabled()) continue;
        UiDrawContext ctx;
        ctx.renderer = renderer;
        ctx.canvas = canvas;
        ctx.scale = canvas->scaleFactor();
        ctx.alpha = 1;
        DrawTree(canvas->entity(), ctx);
    }
}

void UiSystem::CollectDrawn(std::vector<DrawnGraphic>& out) {
    out.clear();
    UpdateLayout();
    auto collect = [&out](Graphic& graphic, const UiDrawContext& c) {
        out.push_back({&graphic, graphic.screenRect(), c.alpha});
    };
    for (Canvas* canvas : SortedCanvases()) {
        if (!canvas->isActiveAndEnabled()) continue;
        UiDrawContext ctx;
        ctx.canvas = canvas;
        ctx.scale = canvas->scaleFactor();
        WalkDrawn(canvas->entity(), ctx, collect);
    }
}

struct UiSystem::WalkFrame {
    const WalkFrame* above = nullptr;
    const Entity* entity = nullptr;
    mutable bool known = false;
    mutable RectTransform::Frame frame{};
    mutable Canvas* root = nullptr;  ///< FindRootCanvas of the entity
    mutable const RectTransform* rect = nullptr;

    /// The same values as RectTransform::Resolve and FindRootCanvas give for the entity, to the last bit.
    void Work() const {
        if (known) return;
        known = true;
        rect = entity->GetComponent<RectTransform>();
        if (!above) {
            frame = RectTransform::Resolve(*entity);
            root = FindRootCanvas(*entity);
            return;
        }
        above->Work();
        Canvas* own = entity->GetComponent<Canvas>();
        if (own && !own->enabled()) own = nullptr;
        root = above->root ? above->root : own;
        frame = RectTransform::Step(above->frame, *entity, rect, above->root ? nullptr : own);
    }
};

void UiSystem::CollectHits(Entity& e, Canvas& canvas, Vec2 pos, const int* pointerId, bool blocks, RaycastResult& top,
                           std::vector<RaycastResult>* all, const WalkFrame* above) {
    if (!e.activeInHierarchy()) return;
    // One pass over the components finds the entity's group (the first, as a look-up would), whether it has
    // graphics at all and whether a filter refuses this pointer: a raycast visits the whole interface on every
    // pointer move.
    const auto& components = e.components();
    const CanvasGroup* group = nullptr;
    bool hasGraphic = false;
    bool refused = false;
    bool gated = false;
    for (const auto& c : components) {
        if (Entity::IsBeingDestroyed(*c)) continue;
        if (!group) group = Entity::As<CanvasGroup>(*c);
        hasGraphic = hasGraphic || Entity::As<Graphic>(*c);
        if (pointerId && c->isActiveAndEnabled()) {
            if (const IPointerFilter* filter = Entity::As<IPointerFilter>(*c))
                refused = refused || !filter->AcceptsPointer(*pointerId);
            if (const IPointerGate* gate = Entity::As<IPointerGate>(*c)) {
                const EventSystem* events = EventSystem::current();
                gated = gated || !gate->AdmitsPointer(*pointerId, events ? events->pointer(*pointerId) : nullptr);
            }
        }
    }
    if (group && group->isActiveAndEnabled()) {
        blocks = group->ignoreParentGroups ? group->blocksRaycasts : blocks && group->blocksRaycasts;
    }
    // Nothing below can be hit: a hidden screen kept active under a group that does not block is passed over
    // whole (a raycast would otherwise walk every widget of it on each move of a finger).
    if (!blocks && _passUnblocked) return;
    const WalkFrame here{above, &e};
    if (blocks && hasGraphic && !refused) {
        // The element's rectangle in screen pixels (what each graphic's screenRect gives), worked out when a
        // graphic that takes pointers first asks for it.
        UiRect rect{};
        bool rectKnown = false;
        for (std::size_t i = 0; i < components.size(); ++i) {
            auto* graphic = Entity::As<Graphic>(*components[i]);
            if (!graphic || !graphic->isActiveAndEnabled() || !graphic->raycastTarget) continue;
            if (!rectKnown) {
                here.Work();
                if (here.rect) {
                    const UiRect inCanvas = RectTransform::CanvasRectOf(here.frame);
                    rect = here.root ? here.root->CanvasToScreenRect(inCanvas) : inCanvas;
                }
            }
            rectKnown = true;
            if (!rect.Contains(pos)) continue;
            top = {&e, graphic, &canvas};
            if (all) all->push_back(top);
        }
    }
    // Children go on even under a non-blocking group: one lower down may ignore its parents.
    if (gated) return;
    for (Entity* child : e.children()) CollectHits(*child, canvas, pos, pointerId, blocks, top, all, &here);
}

void UiSystem::DecideUnblockedPassing() {
    // Only a group that ignores its parents and blocks can make a subtree hit again under one that does not.
    _passUnblocked = std::none_of(_canvasGroups.begin(), _canvasGroups.end(), [](const CanvasGroup* g) {
        return g->ignoreParentGroups && g->blocksRaycasts && g->isActiveAndEnabled();
    });
}

RaycastResult UiSystem::Raycast(Vec2 pos) {
    UpdateLayout();
    DecideUnblockedPassing();
    RaycastResult top;
    for (Canvas* canvas : SortedCanvases()) {
        if (canvas->isActiveAndEnabled())
            CollectHits(canvas->entity(), *canvas, pos, nullptr, true, top, nullptr, nullptr);
    }
    return top;
}

RaycastResult UiSystem::Raycast(Vec2 pos, int pointerId) {
    UpdateLayout();
    DecideUnblockedPassing();
    RaycastResult top;
    for (Canvas* canvas : SortedCanvases()) {
        if (canvas->isActiveAndEnabled())
            CollectHits(canvas->entity(), *canvas, pos, &pointerId, true, top, nullptr, nullptr);
    }
    return top;
}

void UiSystem::RaycastAll(Vec2 pos, std::vector<RaycastResult>& out) {
    out.clear();
    UpdateLayout();
    DecideUnblockedPassing();
    RaycastResult top;
    for (Canvas* canvas : SortedCanvases()) {
        if (canvas->isActiveAndEnabled())
            CollectHits(canvas->entity(), *canvas, pos, nullptr, true, top, &out, nullptr);
    }
    std::reverse(out.begin(), out.end());
}

void UiSystem::RaycastAll(Vec2 pos, int pointerId, std::vector<RaycastResult>& out) {
    out.clear();
    UpdateLayout();
    DecideUnblockedPassing();
    RaycastResult top;
    for (Canvas* canvas : SortedCanvases()) {
        if (canvas->isActiveAndEnabled())
            CollectHits(canvas->entity(), *canvas, pos, &pointerId, true, top, &out, nullptr);
    }
    std::reverse(out.begin(), out.end());
}

}  // namespace rs
