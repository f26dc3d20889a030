#pragma once
// The codex, opened from the title's main menu: every powerup and rune the player has discovered (its icon,
// its texts, its tree and what it needs), the kinds of enemy met, and the history of the last runs (loadout,
// time, score, what ended them). It reads the save record each time it opens.
//
// Four pages chosen by a row of tabs. Each page is a list shown through a fixed number of rows that scroll:
// by a drag on the list, by the mouse wheel over it, by the arrow buttons beside it, and by moving the
// selection past the first or last row (gamepad, keyboard). Choosing a row (a tap, a click or the selection reaching
// it) shows the item in the detail pane. Every widget is scene-set; the lists of what can be discovered come from the
// game's data (the pools, the rune trees, the title's character and gun menus, the enemy kinds named here).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UiSpriteField.h"
#include "game/progression/RunRecord.h"
#include "game/ui/CharacterMenu.h"
#include "game/ui/GunMenu.h"

namespace rs {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace rs

namespace corvid {
struct SaveData;
namespace PowerupSystem {
class Powerup;
struct PowerupPoolProfile;
}  // namespace PowerupSystem
namespace RuneSystem {
class RuneData;
class RuneTreeUI;
}  // namespace RuneSystem
}  // namespace corvid

namespace corvid::TitleScreen {

class CodexMenu;

/// One row of the codex's list: tells the menu when it is chosen, dragged, scrolled by the mouse wheel, or asked
/// to move past the list's edge.
class CodexRow : public rs::Component,
                 public rs::ISelectHandler,
                 public rs::IMoveHandler,
                 public rs::IBeginDragHandler,
                 public rs::IDragHandler,
                 public rs::IScrollHandler {
public:
    /// The menu the row belongs to (scene-set).
    rs::Ref<CodexMenu> menu;
    /// The row's place in the list, 0 at the top (scene-set).
    int index = 0;

    void OnSelect() override;
    void OnMove(rs::AxisEventData& data) override;
    void OnBeginDrag(rs::PointerEventData& data) override;
    void OnDrag(rs::PointerEventData& data) override;
    /// The mouse wheel: a row per notch.
    void OnScroll(rs::PointerEventData& data, rs::Vec2 delta) override;
    /// The row's button was clicked.
    void OnClick();

protected:
    void Awake() override;
    void OnDestroy() override;
};

class CodexMenu : public rs::Component {
public:
    enum Page { kPowerups = 0, kRunes = 1, kEnemies = 2, kRuns = 3, kPageCount = 4 };

    /// One line of a page.
    struct Entry {
        const rs::UiSprite* icon = nullptr;
        std::string name;
        std::string note;
        /// Where the entry comes from: a powerup, a rune, an enemy kind's place in `enemyKinds` or a run's
        /// place in the history.
        const PowerupSystem::Powerup* powerup = nullptr;
        const RuneSystem::RuneData* rune = nullptr;
        int item = -1;
    };

    // What can be discovered (scene-set).
    PowerupSystem::PowerupPoolProfile* mainPool = nullptr;
    PowerupSystem::PowerupPoolProfile* devilPool = nullptr;
    rs::Ref<RuneSystem::RuneTreeUI> swordRuneTree;
    rs::Ref<RuneSystem::RuneTreeUI> shieldRuneTree;
    rs::Ref<UI::CharacterMenu> characterMenu;
    rs::Ref<UI::GunMenu> gunMenu;
    /// Enemy kinds as text keys ("enemy_chaser"), in the order the page lists them, and their pictures.
    std::vector<std::string> enemyKinds;
    std::vector<const rs::UiSprite*> enemyPictures;
    /// Shown for what is not known (a member of a tree not yet discovered).
    const rs::UiSprite* unknownIcon = nullptr;

    // The widgets (scene-set).
    /// The page tabs, in the order of Page.
    std::vector<rs::Ref<rs::Toggle>> pageTabs;
    /// The list's rows, top first; each has a CodexRow, a button, and the three parts below at the same index.
    std::vector<rs::Ref<rs::Button>> rows;
    std::vector<rs::Ref<rs::Image>> rowIcons;
    std::vector<rs::Ref<rs::Text>> rowNames;
    std::vector<rs::Ref<rs::Text>> rowNotes;
    rs::Ref<rs::Button> scrollUpButton;
    rs::Ref<rs::Button> scrollDownButton;
    /// "12 of 85 discovered", or the place in the history.
    rs::Ref<rs::Text> countTMP;
    /// Shown in place of the list when the page has nothing yet.
    rs::Ref<rs::Text> emptyTMP;
    rs::Ref<rs::Image> detailIcon;
    rs::Ref<rs::Text> detailName;
    rs::Ref<rs::Text> detailNote;
    rs::Ref<rs::Text> detailText;
    /// The powerup's tree: start, left, right, final; the entity holding them is hidden for items of no tree.
    rs::Ref<rs::Entity> treeGroup;
    std::vector<rs::Ref<rs::Image>> treeIcons;
    /// The prerequisites, or a rune's place in its tree.
    rs::Ref<rs::Text> prereqTMP;
    /// The row pictures: of every row, and of the row whose entry the detail pane shows.
    const rs::UiSprite* rowSprite = nullptr;
    const rs::UiSprite* chosenRowSprite = nullptr;
    /// Canvas units a drag moves the list by one row.
    float rowHeight = 60;

    /// Reads the save record and shows the current page from its top.
    void Refresh();
    /// Shows page `page` (an index of Page) from its top.
    void ChoosePage(int page);
    void ScrollUp() { ScrollBy(-1); }
    void ScrollDown() { ScrollBy(1); }
    /// Moves the list by `rows` (down when positive), within its ends.
    void ScrollBy(int rows);

    int page() const { return _page; }
    /// The first entry shown in the top row.
    int scroll() const { return _scroll; }
    /// The entries of the current page.
    const std::vector<Entry>& entries() const { return _entries; }
    /// The entry shown in the detail pane, or -1.
    int chosen() const { return _chosen; }

    // From the rows.
    void RowChosen(int row);
    /// A move from row `row`; scrolls when it leaves the list at an end that has more, keeping the selection on
    /// the row (the content moves under it).
    void RowMoved(int row, rs::MoveDirection dir);
    void DragStarted();
    void Dragged(float canvasDeltaY);

protected:
    void Awake() override;

private:
    void Build();
    void BuildPowerups(const SaveData& data);
    void BuildRunes(const SaveData& data);
    void BuildEnemies(const SaveData& data);
    void BuildRuns(const SaveData& data);
    void ShowRows();
    void ShowDetail(int entry);
    void ShowPowerupDetail(const PowerupSystem::Powerup& powerup);
    void ShowRuneDetail(const Entry& entry);
    void ShowRunDetail(int run);
    bool Discovered(const PowerupSystem::Powerup* powerup) const;
    std::string PowerupName(const PowerupSystem::Powerup* powerup) const;
    int visibleRows() const { return static_cast<int>(rows.size()); }

    int _page = kPowerups;
    int _scroll = 0;
    int _chosen = -1;
    std::vector<Entry> _entries;
    /// What the record says, copied when the codex opens.
    std::vector<std::string> _discovered, _taken;
    /// Per entry of the rune page, its place in its tree.
    std::vector<std::string> _runePlaces;
    /// The history shown on the runs page.
    std::vector<RunRecord> _runs;
    float _dragRest = 0;
    int _total = 0;
};

}  // namespace corvid::TitleScreen
