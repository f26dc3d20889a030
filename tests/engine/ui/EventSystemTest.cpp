#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace rs::uitest {
namespace {

/// Records every pointer event it receives, with the pointer id.
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    std::vector<std::string> log;
    void OnPointerEnter(PointerEventData& d) override { log.push_back("enter " + std::to_string(d.pointerId)); }
    void OnPointerExit(PointerEventData& d) override { log.push_back("exit " + std::to_string(d.pointerId)); }
    void OnBeginDrag(PointerEventData& d) override { log.push_back("begin " + std::to_string(d.pointerId)); }
    void OnDrag(PointerEventData& d) override { log.push_back("drag " + std::to_string(d.pointerId)); }
    void OnEndDrag(PointerEventData& d) override { log.push_back("end " + std::to_string(d.pointerId)); }
};

class CancelCounter : public Component, public ICancelHandler {
public:
    int cancels = 0;
    void OnCancel() override { ++cancels; }
};

using EventSystemTest = UiFixture;

TEST_F(EventSystemTest, RaycastHitsTheTopmostGraphic) {
    Image* back = Panel("Back", 0, 0, 400, 400);
    Image* front = Panel("Front", 100, 100, 100, 100);             // later sibling: over Back
    Image* child = Panel("Child", 0, 0, 50, 50, &back->entity());  // child of Back: under Front (an earlier sibling)
    Image* ghost = Panel("Ghost", 0, 0, 400, 400);
    ghost->raycastTarget = false;  // last of all, but lets pointers through

    Entity* topCanvasEntity = world.Create("Top");
    topCanvasEntity->AddComponent<Canvas>()->sortingOrder = 5;
    Image* onTop = Rect("OnTopCanvas", 300, 300, 50, 50, topCanvasEntity)->AddComponent<Image>();
    canvas->sortingOrder = 0;

    struct Case {
        Vec2 at;
        Graphic* expected;
    };
    const Case cases[] = {
        {Screen(10, 10), child},      // child drawn after its parent
        {Screen(150, 150), front},    // later sibling over the earlier one's subtree
        {Screen(250, 250), back},     // only Back (Ghost does not catch pointers)
        {Screen(320, 320), onTop},    // the higher-order canvas wins
        {Screen(900, 600), nullptr},  // nothing there
    };
    for (const Case& c : cases) {
        EXPECT_EQ(events->Raycast(c.at).graphic, c.expected) << c.at.x << "," << c.at.y;
    }
    std::vector<RaycastResult> all;
    events->RaycastAll(Screen(150, 150), all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].graphic, front);
    EXPECT_EQ(all[1].graphic, back);
}

TEST_F(EventSystemTest, RaycastsFindEachGraphicWhereItsRectangleIsAfterEveryLayoutChange) {
    // Scaled and anchored parents, an entity without a rectangle between two that have one, and a layout group:
    // after each change the raycast's answer at every point of a grid must be the last graphic (in drawing order)
    // whose own rectangle, asked of it directly, holds the point.
    Image* a = Panel("A", 100, 100, 400, 300);
    a->entity().transform().SetLocalScale({1.5f, 0.5f, 1});
    Image* b = Panel("B", 20, 20, 100, 100, &a->entity());
    auto* bRect = b->entity().GetComponent<RectTransform>();
    bRect->anchorMin = bRect->anchorMax = {0.5f, 0.5f};
    Image* c = Panel("C", 10, 10, 40, 40, &b->entity());
    c->entity().transform().SetLocalScale({2, 2, 1});
    Entity* plain = world.Create("NoRect", &a->entity());
    Image* d = Panel("D", 300, 50, 60, 60, plain);
    Entity* row = Rect("Row", 700, 300, 500, 120);
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 10;
    std::vector<Image*> cells;
    for (const char* name : {"R0", "R1", "R2"}) {
        Image* cell = Panel(name, 0, 0, 90, 90, row);
        cell->entity().GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
        cells.push_back(cell);
    }
    std::vector<Graphic*> drawOrder{a, b, c, d, cells[0], cells[1], cells[2]};

    auto check = [&](const char* what) {
        ui.UpdateLayout();
        int hits = 0;
        for (float x = 3; x < 1280; x += 23) {
            for (float y = 2; y < 720; y += 19) {
                Graphic* expected = nullptr;
                for (Graphic* g : drawOrder) {
                    if (g->screenRect().Contains({x, y})) expected = g;
                }
                hits += expected ? 1 : 0;
                ASSERT_EQ(events->Raycast({x, y}).graphic, expected) << what << " at " << x << "," << y;
            }
        }
        EXPECT_GT(hits, 100) << what;
    };
    check("as made");
    a->entity().GetComponent<RectTransform>()->anchoredPosition = {160, 40};
    a->entity().transform().SetLocalScale({0.75f, 1.25f, 1});
    check("the parent moved and scaled");
    bRect->pivot = {1, 0};
    bRect->sizeDelta = {150, 60};
    check("the middle element's pivot and size changed");
    plain->transform().SetLocalScale({3, 3, 1});  // no rectangle: its scale moves nothing
    d->entity().GetComponent<RectTransform>()->anchoredPosition = {-40, 200};
    check("under an entity without a rectangle");
    layout->paddingLeft = 60;
    layout->spacing = 40;
    cells[0]->entity().SetActive(false);
    drawOrder.erase(std::find(drawOrder.begin(), drawOrder.end(), cells[0]));
    check("the row laid out again with a cell hidden");
}

TEST_F(EventSystemTest, TwoFingersPressTwoButtonsIndependently) {
    int clicksA = 0, clicksB = 0;
    Button* a = MakeButton("A", 0, 0, 100, 100, &clicksA);
    Button* b = MakeButton("B", 200, 0, 100, 100, &clicksB);

    events->PointerDown(0, Screen(50, 50));
    events->PointerDown(1, Screen(250, 50));
    EXPECT_TRUE(a->isPointerDown());
    EXPECT_TRUE(b->isPointerDown());

    events->PointerUp(0, Screen(50, 50));
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 0);
    EXPECT_FALSE(a->isPointerDown());
    EXPECT_TRUE(b->isPointerDown());
    EXPECT_EQ(events->pointer(0), nullptr);  // a lifted finger is forgotten

    events->PointerUp(1, Screen(250, 50));
    EXPECT_EQ(clicksB, 1);
    EXPECT_EQ(clicksA, 1);
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    int clicksA = 0, clicksB = 0;
    MakeButton("A", 0, 0, 100, 100, &clicksA);
    MakeButton("B", 200, 0, 100, 100, &clicksB);

    events->PointerDown(kMousePointerId, Screen(50, 50));
    events->PointerMove(kMousePointerId, Screen(250, 50));
    events->PointerUp(kMousePointerId, Screen(250, 50));
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(clicksB, 0);

    events->PointerDown(kMousePointerId, Screen(250, 50));
    events->PointerUp(kMousePointerId, Screen(260, 60));
    EXPECT_EQ(clicksB, 1);

    // A release with no press (a finger that came down before the interface existed) clicks nothing.
    events->PointerUp(3, Screen(50, 50));
    EXPECT_EQ(clicksA, 0);
}

TEST_F(EventSystemTest, DragStaysWithThePointerThatBeganIt) {
    Entity* area = Rect("Area", 0, 0, 200, 200);
    area->AddComponent<Image>();
    auto* rec = area->AddComponent<Recorder>();

    events->PointerDown(0, Screen(50, 50));
    events->PointerMove(0, Screen(52, 50));  // below the threshold: no drag yet
    EXPECT_EQ(rec->log, (std::vector<std::string>{"enter 0"}));
    events->PointerMove(1, Screen(60, 60));  // another finger hovering over it
    events->PointerMove(0, Screen(80, 50));
    events->PointerMove(0, Screen(900, 50));  // off the area: the drag continues
    events->PointerUp(0, Screen(900, 50));
    EXPECT_EQ(rec->log,
              (std::vector<std::string>{"enter 0", "enter 1", "begin 0", "drag 0", "exit 0", "drag 0", "end 0"}));
}

TEST_F(EventSystemTest, EnterAndExitFollowTheMouseAndTheFingers) {
    Entity* parent = Rect("Parent", 0, 0, 300, 300);
    parent->AddComponent<Image>();
    auto* parentRec = parent->AddComponent<Recorder>();
    Entity* child = Rect("Child", 0, 0, 100, 100, parent);
    child->AddComponent<Image>();
    auto* childRec = child->AddComponent<Recorder>();

    events->PointerMove(kMousePointerId, Screen(50, 50));    // into the child (and so the parent)
    events->PointerMove(kMousePointerId, Screen(200, 200));  // out of the child, still in the parent
    events->PointerDown(kMousePointerId, Screen(200, 200));
    events->PointerUp(kMousePointerId, Screen(200, 200));  // the mouse keeps hovering
    events->PointerDown(4, Screen(50, 50));
    events->PointerUp(4, Screen(50, 50));  // a lifted finger leaves
    EXPECT_EQ(childRec->log, (std::vector<std::string>{"enter -1", "exit -1", "enter 4", "exit 4"}));
    EXPECT_EQ(parentRec->log, (std::vector<std::string>{"enter -1", "enter 4", "exit 4"}));
}

TEST_F(EventSystemTest, CanvasGroupBlockingAndInteractable) {
    int behindClicks = 0, frontClicks = 0;
    MakeButton("Behind", 0, 0, 200, 200, &behindClicks);
    Entity* groupEntity = Rect("Group", 0, 0, 200, 200);
    auto* group = groupEntity->AddComponent<CanvasGroup>();
    Button* front = MakeButton("Front", 0, 0, 200, 200, &frontClicks, groupEntity);

    auto click = [&] {
        events->PointerDown(0, Screen(100, 100));
        events->PointerUp(0, Screen(100, 100));
    };
    click();
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(behindClicks, 0);

    group->interactable = false;  // still in the way, but does nothing
    click();
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(behindClicks, 0);
    EXPECT_EQ(front->currentState(), SelectionState::Disabled);

    group->blocksRaycasts = false;  // now pointers fall through to what is behind
    click();
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(behindClicks, 1);
}

// A group that ignores its parents decides blocking for its subtree again, even under a group that does not block
// (the raycast passes over a non-blocking subtree whole only while no enabled group could do that); the fields are
// read at each raycast, so a change made between two touches counts at once.
TEST_F(EventSystemTest, AGroupThatIgnoresItsParentsBlocksAgainUnderOneThatDoesNot) {
    struct Case {
        bool ignores, blocks, enabled;
        bool frontHit;
    };
    const Case cases[] = {
        {false, true, true, false},  // the outer group decides: through to what is behind
        {true, true, true, true},    // blocking again below it
        {true, false, true, false},  // ignores its parents, but does not block either
        {true, true, false, false},  // a disabled group counts for nothing
    };
    int behindClicks = 0, frontClicks = 0;
    MakeButton("Behind", 0, 0, 200, 200, &behindClicks);
    Entity* outer = Rect("Outer", 0, 0, 200, 200);
    outer->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Entity* inner = Rect("Inner", 0, 0, 200, 200, outer);
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    MakeButton("Front", 0, 0, 200, 200, &frontClicks, inner);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "ignores " << c.ignores << " blocks " << c.blocks << " enabled " << c.enabled);
        innerGroup->ignoreParentGroups = c.ignores;
        innerGroup->blocksRaycasts = c.blocks;
        innerGroup->SetEnabled(c.enabled);
        const int front = frontClicks, behind = behindClicks;
        events->PointerDown(0, Screen(100, 100));
        events->PointerUp(0, Screen(100, 100));
        EXPECT_EQ(frontClicks - front, c.frontHit ? 1 : 0);
        EXPECT_EQ(behindClicks - behind, c.frontHit ? 0 : 1);
    }
}

TEST_F(EventSystemTest, NavigationPicksTheNeighbourInThePressedDirection) {
    // A 3 × 3 grid of buttons 200 apart, plus one far to the right in the middle row.
    Button* grid[3][3];
    const char* names[3][3] = {{"TL", "TC", "TR"}, {"ML", "MC", "MR"}, {"BL", "BC", "BR"}};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            grid[row][col] = MakeButton(names[row][col], 100.0f + 200.0f * static_cast<float>(col),
                                        500.0f - 200.0f * static_cast<float>(row), 100, 60);
        }
    }
    Button* far = MakeButton("Far", 1100, 300, 100, 60);
    Button* locked = MakeButton("Locked", 600, 300, 60, 60);  // between MC and MR, not interactable
    locked->interactable = false;

    struct Case {
        Button* from;
        MoveDirection dir;
        Button* expected;
    };
    const Case cases[] = {
        {grid[1][1], MoveDirection::Right, grid[1][2]},  // straight ahead beats the nearer diagonals
        {grid[1][1], MoveDirection::Left, grid[1][0]},  {grid[1][1], MoveDirection::Up, grid[0][1]},
        {grid[1][1], MoveDirection::Down, grid[2][1]},  {grid[1][2], MoveDirection::Right, far},
        {grid[0][2], MoveDirection::Right, far},  // nothing in its row: the one ahead and below
        {far, MoveDirection::Right, nullptr},     // nothing further: the selection stays
        {grid[0][0], MoveDirection::Up, nullptr},
    };
    for (const Case& c : cases) {
        events->SetSelected(&c.from->entity());
        events->Navigate(c.dir);
        Entity* expected = c.expected ? &c.expected->entity() : &c.from->entity();
        EXPECT_EQ(events->currentSelected(), expected)
            << c.from->entity().name() << " dir " << static_cast<int>(c.dir) << " got "
            << (events->currentSelected() ? events->currentSelected()->name() : "none");
    }
}

TEST_F(EventSystemTest, SelectionSubmitAndCancel) {
    int clicks = 0;
    Button* b = MakeButton("B", 0, 0, 100, 100, &clicks);
    auto* cancel = b->entity().AddComponent<CancelCounter>();
    Button* other = MakeButton("Other", 300, 0, 100, 100);

    events->SetSelected(&b->entity());
    EXPECT_TRUE(b->hasSelection());
    events->Submit();
    events->Cancel();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(cancel->cancels, 1);

    events->PointerDown(kMousePointerId, Screen(350, 50));  // pressing a widget selects it
    EXPECT_EQ(events->currentSelected(), &other->entity());
    EXPECT_FALSE(b->hasSelection());
    events->PointerUp(kMousePointerId, Screen(350, 50));

    events->PointerDown(kMousePointerId, Screen(900, 600));  // pressing empty space deselects
    EXPECT_EQ(events->currentSelected(), nullptr);
    EXPECT_FALSE(other->hasSelection());
    events->Submit();  // nothing selected: nothing happens
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ButtonTintFollowsItsState) {
    Button* b = MakeButton("B", 0, 0, 100, 100);
    b->normalColor = {1, 1, 1, 1};
    b->highlightedColor = {0.9f, 0.9f, 0.9f, 1};
    b->pressedColor = {0.5f, 0.5f, 0.5f, 1};
    b->selectedColor = {0.8f, 0.8f, 1, 1};
    b->disabledColor = {0.3f, 0.3f, 0.3f, 0.5f};
    Graphic* g = b->entity().GetComponent<Image>();

    EXPECT_EQ(g->tint(), b->normalColor);
    events->PointerMove(kMousePointerId, Screen(50, 50));
    EXPECT_EQ(g->tint(), b->highlightedColor);
    events->PointerDown(kMousePointerId, Screen(50, 50));
    EXPECT_EQ(g->tint(), b->pressedColor);
    events->PointerUp(kMousePointerId, Screen(50, 50));
    EXPECT_EQ(g->tint(), b->selectedColor);
    b->interactable = false;
    ui.UpdateSelectableVisuals();
    EXPECT_EQ(g->tint(), b->disabledColor);
}

}  // namespace
}  // namespace rs::uitest
