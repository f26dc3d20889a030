/*
 * Shows the codex of the title screen: four pages of powerups, runes, enemies and past runs, each
 * a scrolling list with a detail pane. Build turns the save data and the game's assets into a flat
 * list of entries for the current page, ShowRows draws the window of that list starting at
 * _scroll, and ShowDetail fills the pane for the chosen entry. The rows pass selection, clicks,
 * moves, drags and wheel turns to the menu with their position on screen, which becomes an entry
 * index once _scroll is added. Refresh has to run before the powerup page can show what the save
 * holds.
 */
#include "game/title/CodexMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/battle/CodexRecorder.h"
#include "game/battle/GameTimer.h"
#include "game/localization/LocalizationSystem.h"
#include "game/player/CharacterData.h"
#include "game/powerups/Powerup.h"
#include "game/powerups/PowerupPoolProfile.h"
#include "game/powerups/PowerupTreeUIData.h"
#include "game/progression/RuneData.h"
#include "game/progression/SaveSystem.h"
#include "game/title/RuneRowUI.h"
#include "game/title/RuneTreeUI.h"
#include "game/title/RuneUnlocker.h"
#include "game/ui/CharacterMenu.h"
#include "game/ui/GunMenu.h"
#include "game/weapons/GunData.h"

namespace corvid::TitleScreen {
namespace {
using M = CodexMenu;
// The compiler checks the member pointers but not the name strings, so renaming a member does not
// rename its field.
const rs::Reflect<M> kCodexMenu = rs::Reflect<M>("CodexMenu")
                                      .Field("mainPool", &M::mainPool)
                                      .Field("devilPool", &M::devilPool)
                                      .Field("swordRuneTree", &M::swordRuneTree)
                                      .Field("shieldRuneTree", &M::shieldRuneTree)
                                      .Field("characterMenu", &M::characterMenu)
                                      .Field("gunMenu", &M::gunMenu)
                                      .Field("enemyKinds", &M::enemyKinds)
                                      .Field("enemyPictures", &M::enemyPictures)
                                      .Field("unknownIcon", &M::unknownIcon)
                                      .Field("pageTabs", &M::pageTabs)
                                      .Field("rows", &M::rows)
                                      .Field("rowIcons", &M::rowIcons)
                                      .Field("rowNames", &M::rowNames)
                                      .Field("rowNotes", &M::rowNotes)
                                      .Field("scrollUpButton", &M::scrollUpButton)
                                      .Field("scrollDownButton", &M::scrollDownButton)
                                      .Field("countTMP", &M::countTMP)
                                      .Field("emptyTMP", &M::emptyTMP)
                                      .Field("detailIcon", &M::detailIcon)
                                      .Field("detailName", &M::detailName)
                                      .Field("detailNote", &M::detailNote)
                                      .Field("detailText", &M::detailText)
                                      .Field("treeGroup", &M::treeGroup)
                                      .Field("treeIcons", &M::treeIcons)
                                      .Field("prereqTMP", &M::prereqTMP)
                                      .Field("rowSprite", &M::rowSprite)
                                      .Field("chosenRowSprite", &M::chosenRowSprite)
                                      .Field("rowHeight", &M::rowHeight)
                                      .Method("ChoosePage", &M::ChoosePage)
                                      .Method("ScrollUp", &M::ScrollUp)
                                      .Method("ScrollDown", &M::ScrollDown);
// For the rows listed in a menu, CodexMenu::Awake overwrites both values.
const rs::Reflect<CodexRow> kCodexRow =
    rs::Reflect<CodexRow>("CodexRow").Field("menu", &CodexRow::menu).Field("index", &CodexRow::index);

// Fill and Ending take an empty result as a key that has no text.
const std::string& Text(std::string_view key) { return UI::LocalizationSystem::GetLocalizedValue(key); }

/// The text of `key` with "{0}", "{1}", ... replaced by `values`.
std::string Fill(std::string_view key, std::initializer_list<std::string> values) {
    std::string text = Text(key);
    // A key without text is shown as itself, which leaves something readable on screen.
    if (text.empty()) text = std::string(key);
    int i = 0;
    // With "{0} / {1}" and the values 3 and 12, the text becomes "3 / {1}" and then "3 / 12". Only
    // the first occurrence of a token is replaced, and a token the text lacks is skipped, so a
    // translation may leave one out or change the order.
    for (const std::string& value : values) {
        const std::string token = "{" + std::to_string(i++) + "}";
        if (const std::size_t at = text.find(token); at != std::string::npos) text.replace(at, token.size(), value);
    }
    return text;
}

// A label that is not assigned is skipped, so callers need no test of their own.
void Set(const rs::Ref<rs::Text>& label, const std::string& text) {
    if (rs::Text* t = label.get()) t->SetText(text);
}

// A null sprite switches the image off instead of leaving the previous picture up. The lock is
// cleared too, so a caller that wants the image grey must call SetLocked after this.
void Show(const rs::Ref<rs::Image>& image, const rs::UiSprite* sprite) {
    rs::Image* i = image.get();
    if (!i) return;
    i->SetSprite(sprite);
    i->SetLocked(false);
    i->SetEnabled(sprite != nullptr);
}

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

/// The entry of a title menu whose data has that asset path.
template <class Menu>
auto* FindData(const Menu* menu, const std::string& path) {
    using T = std::remove_pointer_t<decltype(menu->toggledData())>;
    // An empty path means that nothing was recorded and must not match an entry whose own path is
    // empty. The type above comes from an unevaluated expression, so a null menu is not
    // dereferenced there. Both null returns are cast because the deduced return type has to be the
    // same everywhere.
    if (!menu || path.empty()) return static_cast<T*>(nullptr);
    for (const auto& entry : menu->entries) {
        T* data = entry ? entry->data() : nullptr;
        if (data && data->assetPath() == path) return data;
    }
    return static_cast<T*>(nullptr);
}

/// How a run ended: survived, given up, or the kind of enemy that dealt the last blow.
std::string Ending(const RunRecord& run) {
    // Survival is tested first, so the cause does not matter for a run that was survived.
    if (run.survived) return Text("codex_run_survived");
    // This cause is its own localization key, as the enemy kinds below are.
    if (run.cause == CodexRecorder::kGaveUp) return Text(CodexRecorder::kGaveUp);
    const std::string& enemy = Text(run.cause);
    return Fill("codex_run_slain", {enemy.empty() ? Text("enemy_other") : enemy});  // a kind of a later version
}

// The separator is added once the text is no longer empty, so there is none in front of the first
// part and none at the end: "a", "b" and ", " give "a, b".
std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) text += separator;
        text += part;
    }
    return text;
}
}  // namespace

// ---- CodexRow ----

void CodexRow::Awake() {
    if (auto* button = GetComponent<rs::Button>()) button->onClick.AddListener(this, &CodexRow::OnClick);
}

// The listener is bound to this object, so it has to be removed before the row is gone.
void CodexRow::OnDestroy() {
    if (auto* button = GetComponent<rs::Button>()) button->onClick.RemoveListener(this, &CodexRow::OnClick);
}

// Moving the selection onto a row is enough to show its details; no click is needed.
void CodexRow::OnSelect() {
    if (CodexMenu* m = menu.get()) m->RowChosen(index);
}
// A click chooses the row as well, which matters when scrolling has put another entry into a row
// that is still selected.
void CodexRow::OnClick() {
    if (CodexMenu* m = menu.get()) m->RowChosen(index);
}
void CodexRow::OnMove(rs::AxisEventData& data) {
    if (CodexMenu* m = menu.get()) m->RowMoved(index, data.moveDir);
}
void CodexRow::OnBeginDrag(rs::PointerEventData&) {
    if (CodexMenu* m = menu.get()) m->DragStarted();
}
void CodexRow::OnDrag(rs::PointerEventData& data) {
    CodexMenu* m = menu.get();
    if (!m) return;
    // Screen pixels grow downward; the list follows the finger: dragging up shows what lies below.
    const rs::Canvas* canvas = entity().GetComponentInParent<rs::Canvas>();
    // The delta comes in screen pixels while rowHeight is in canvas units: 30 pixels at a scale of
    // 1.5 are 20 units. Without a canvas, or with a scale that is not positive, pixels count as
    // units.
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    m->Dragged(data.delta.y / (scale > 0 ? scale : 1.0f));
}
void CodexRow::OnScroll(rs::PointerEventData&, rs::Vec2 delta) {
    CodexMenu* m = menu.get();
    // Rounds to the nearest whole notch. A delta of 0.4 gives 0 and is dropped, not saved up for
    // the next event.
    const int notches = static_cast<int>(std::lround(delta.y));
    if (m && notches != 0) m->ScrollBy(-notches);  // the wheel turned away shows what lies above
}

// ---- CodexMenu ----

void CodexMenu::Awake() {
    // The index is the row's fixed position on screen, not an entry; the menu adds _scroll to it.
    // Rows without a CodexRow component still display entries but send no input.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]) continue;
        if (auto* row = rows[i]->GetComponent<CodexRow>()) {
            row->menu = this;
            row->index = static_cast<int>(i);
        }
    }
}

// Copies the two powerup lists out of the save, or empties them when there is no save. ChoosePage
// rebuilds without copying them again, so the powerup page stays as of the last Refresh, while the
// other pages read the save at each Build.
void CodexMenu::Refresh() {
    const SaveData empty;
    const SaveData& data = SaveSystem::data ? *SaveSystem::data : empty;
    _discovered = data.discoveredPowerups;
    _taken = data.takenPowerups;
    Build();
}

void CodexMenu::ChoosePage(int page) {
    // _page later indexes the table of empty-page texts, so a number outside the range must not
    // get in.
    if (page < 0 || page >= kPageCount) return;
    // A tab switched off by its group raises the event too; only the one switched on chooses.
    if (static_cast<std::size_t>(page) < pageTabs.size() && pageTabs[static_cast<std::size_t>(page)] &&
        !pageTabs[static_cast<std::size_t>(page)]->isOn) {
        return;
    }
    _page = page;
    Build();
}

void CodexMenu::Build() {
    const SaveData empty;
    const SaveData& data = SaveSystem::data ? *SaveSystem::data : empty;
    for (std::size_t i = 0; i < pageTabs.size(); ++i) {
        // Set without notifying, since a tab's event leads to ChoosePage, which would call Build
        // again from within this loop.
        if (rs::Toggle* t = pageTabs[i].get()) t->SetIsOnWithoutNotify(static_cast<int>(i) == _page);
    }
    // These lists are cleared together because they refer to each other: an entry's item may index
    // _runs, and _runePlaces runs parallel to _entries on the rune page.
    _entries.clear();
    _runePlaces.clear();
    _runs.clear();
    _total = 0;
    switch (_page) {
        case kPowerups: BuildPowerups(data); break;
        case kRunes: BuildRunes(data); break;
        case kEnemies: BuildEnemies(data); break;
        default: BuildRuns(data); break;
    }
    // The scroll has to be reset before ShowDetail below, which draws the rows from it. An offset
    // kept from a longer page could lie past the end of this one.
    _scroll = 0;
    _dragRest = 0;
    // The run page has nothing to discover, so it counts against the length of the kept history.
    // The other pages compare the entries found with _total, which includes the undiscovered ones.
    if (_page == kRuns) {
        Set(countTMP,
            Fill("codex_runs_count", {std::to_string(_entries.size()), std::to_string(SaveData::kRunHistoryLength)}));
    } else {
        Set(countTMP, Fill("codex_count", {std::to_string(_entries.size()), std::to_string(_total)}));
    }
    static constexpr const char* kEmpty[kPageCount] = {"codex_empty_powerups", "codex_empty_runes",
                                                       "codex_empty_enemies", "codex_empty_runs"};
    Set(emptyTMP, _entries.empty() ? Text(kEmpty[_page]) : std::string());
    if (rs::Text* t = emptyTMP.get()) t->entity().SetActive(_entries.empty());
    // Starts on the first entry; -1 clears the detail pane of an empty page.
    ShowDetail(_entries.empty() ? -1 : 0);
}

bool CodexMenu::Discovered(const PowerupSystem::Powerup* powerup) const {
    return powerup && Contains(_discovered, powerup->assetPath());
}

// Hides the name of a powerup not yet discovered, so that the prerequisites in the detail pane
// give nothing away.
std::string CodexMenu::PowerupName(const PowerupSystem::Powerup* powerup) const {
    if (!powerup) return Text("codex_unknown");
    return Discovered(powerup) ? powerup->nameString() : Text("codex_unknown");
}

// Reads the lists copied by Refresh, hence the unused parameter.
void CodexMenu::BuildPowerups(const SaveData&) {
    std::vector<const PowerupSystem::Powerup*> seen;
    for (const PowerupSystem::PowerupPoolProfile* pool : {mainPool, devilPool}) {
        if (!pool) continue;
        const bool devil = pool == devilPool;
        for (const PowerupSystem::Powerup* p : pool->powerupPool) {
            // A powerup that is in both pools, or twice in one, is listed and counted once. The
            // main pool comes first, so a shared powerup appears without the devil deal label.
            if (!p || std::find(seen.begin(), seen.end(), p) != seen.end()) continue;
            seen.push_back(p);
            // Counted before the discovery test, so that the total covers what the player has yet
            // to find.
            ++_total;
            if (!Discovered(p)) continue;
            Entry e;
            e.icon = p->icon;
            e.name = p->nameString();
            e.note = Text(Contains(_taken, p->assetPath()) ? "codex_taken" : "codex_seen");
            if (devil) e.note = Text("devil_deal_title") + " · " + e.note;
            e.powerup = p;
            _entries.push_back(std::move(e));
        }
    }
}

// Walks the rune rows of both trees, so the list follows the order of the trees: sword first, then
// shield, each row by row.
void CodexMenu::BuildRunes(const SaveData& data) {
    for (const RuneSystem::RuneTreeUI* tree : {swordRuneTree.get(), shieldRuneTree.get()}) {
        if (!tree) continue;
        const std::string treeName = Text(tree == shieldRuneTree.get() ? "rune_tree_shield" : "rune_tree_sword");
        for (std::size_t r = 0; r < tree->rows.size(); ++r) {
            const RuneSystem::RuneRowUI* row = tree->rows[r].get();
            if (!row) continue;
            for (const auto& unlocker : row->runes) {
                const RuneSystem::RuneData* rune = unlocker ? unlocker->runeData() : nullptr;
                if (!rune) continue;
                ++_total;
                const int level = unlocker->level();
                // A rune with a level counts as discovered even if the save's list does not name
                // it; one at level 0 needs to be in that list.
                if (level <= 0 && !Contains(data.discoveredRunes, rune->assetPath())) continue;
                Entry e;
                e.icon = rune->icon;
                e.name = rune->nameString();
                e.note = Fill("codex_rune_level", {std::to_string(level), std::to_string(unlocker->maxLevel)});
                e.rune = rune;
                // The place in its tree, for the detail pane.
                e.item = static_cast<int>(r);
                _entries.push_back(std::move(e));
                // Exactly one place is added for each entry, which lets ShowDetail look it up by
                // the entry's index. Rows are numbered from 1 for the player, so r = 0 reads as
                // row 1, and a row without a level requirement gets the shorter text.
                _runePlaces.push_back(row->levelRequirement > 0
                                          ? Fill("codex_rune_place", {treeName, std::to_string(r + 1),
                                                                      std::to_string(row->levelRequirement)})
                                          : Fill("codex_rune_place_open", {treeName, std::to_string(r + 1)}));
            }
        }
    }
}

// A kind's string serves three purposes: the name looked up in the save, the localization key of
// its name and, behind "codex_", the key of its description. Changing one therefore affects saves
// as well as texts.
void CodexMenu::BuildEnemies(const SaveData& data) {
    for (std::size_t i = 0; i < enemyKinds.size(); ++i) {
        ++_total;
        if (!Contains(data.metEnemies, enemyKinds[i])) continue;
        Entry e;
        // The pictures are matched to the kinds by position. A kind beyond the end of that list
        // gets no icon, and Show then hides the image.
        e.icon = i < enemyPictures.size() ? enemyPictures[i] : nullptr;
        e.name = Text(enemyKinds[i]);
        e.note = Text("codex_met");
        e.item = static_cast<int>(i);
        _entries.push_back(std::move(e));
    }
}

void CodexMenu::BuildRuns(const SaveData& data) {
    // Works on a copy, so the detail pane keeps matching the rows until the next Build, even if
    // the save's history changes meanwhile.
    _runs = data.runHistory;
    for (std::size_t i = 0; i < _runs.size(); ++i) {
        const RunRecord& run = _runs[i];
        // The run stores asset paths. If the menus have no entry with that path, the run is still
        // listed, with the unknown icon or name in place of the missing data.
        const Player::CharacterData* character = FindData(characterMenu.get(), run.character);
        const GunData* gun = FindData(gunMenu.get(), run.gun);
        Entry e;
        e.icon = character ? character->portrait : unknownIcon;
        e.name = (character ? character->nameString() : Text("codex_unknown")) + " · " +
                 (gun ? gun->nameString() : Text("codex_unknown"));
        e.note = GameTimer::Format(static_cast<float>(run.seconds)) + " · " +
                 Fill("codex_run_score", {std::to_string(run.score)}) + " · " + Ending(run);
        e.item = static_cast<int>(i);
        _entries.push_back(std::move(e));
    }
}

// Redraws the visible window without touching _scroll or _chosen, so it can be called after a
// change to either.
void CodexMenu::ShowRows() {
    const int count = static_cast<int>(_entries.size());
    for (int i = 0; i < visibleRows(); ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        // With _scroll at 5, row 2 shows entry 7.
        const int entry = _scroll + i;
        const bool shown = entry < count;
        if (rows[at]) rows[at]->entity().SetActive(shown);
        // A hidden row keeps its old contents; they are replaced when it is next shown.
        if (!shown) continue;
        const Entry& e = _entries[static_cast<std::size_t>(entry)];
        if (rs::Image* picture = rows[at]->GetComponent<rs::Image>(); picture && rowSprite && chosenRowSprite) {
            picture->SetSprite(entry == _chosen ? chosenRowSprite : rowSprite);
        }
        if (at < rowIcons.size()) Show(rowIcons[at], e.icon);
        if (at < rowNames.size()) Set(rowNames[at], e.name);
        if (at < rowNotes.size()) Set(rowNotes[at], e.note);
    }
    // The arrows show only on a page longer than its rows.
    const bool scrolls = count > visibleRows();
    if (rs::Button* up = scrollUpButton.get()) {
        up->entity().SetActive(scrolls);
        // At either end of the list the arrow stays visible but cannot be pressed.
        up->SetInteractable(_scroll > 0);
    }
    if (rs::Button* down = scrollDownButton.get()) {
        down->entity().SetActive(scrolls);
        down->SetInteractable(_scroll + visibleRows() < count);
    }
}

void CodexMenu::ScrollBy(int n) {
    // With 12 entries and 8 rows the largest offset is 4, so scrolling by 3 from 3 stops at 4. The
    // lower bound of 0 covers a list shorter than its rows, as std::clamp must not get a maximum
    // below its minimum.
    const int most = std::max(0, static_cast<int>(_entries.size()) - visibleRows());
    const int next = std::clamp(_scroll + n, 0, most);
    // RowMoved compares _scroll before and after, so an unchanged offset tells it that the list
    // has reached its end. The chosen entry stays the same when the list does move, and its
    // highlight travels with it, possibly out of view.
    if (next == _scroll) return;
    _scroll = next;
    ShowRows();
}

void CodexMenu::RowChosen(int row) {
    const int entry = _scroll + row;
    // Rows past the end of a short list have no entry to show.
    if (row < 0 || entry >= static_cast<int>(_entries.size())) return;
    ShowDetail(entry);
}

void CodexMenu::RowMoved(int row, rs::MoveDirection dir) {
    const int before = _scroll;
    // Only a move off the first or last row scrolls; moves between rows are ordinary selection
    // changes.
    if (dir == rs::MoveDirection::Down && row == visibleRows() - 1) ScrollBy(1);
    else if (dir == rs::MoveDirection::Up && row == 0) ScrollBy(-1);
    if (_scroll == before) return;
    // The button moved the selection out of the list; the list moved instead, so the row keeps it.
    if (rs::Button* b = rows[static_cast<std::size_t>(row)].get()) b->Select();
    // The row now holds another entry, so the details must follow: with 8 rows and _scroll going
    // from 3 to 4, the last row changes from entry 10 to 11.
    RowChosen(row);
}

// Drops the part of a row left over from the previous drag, so that each drag starts from zero.
void CodexMenu::DragStarted() { _dragRest = 0; }

void CodexMenu::Dragged(float canvasDeltaY) {
    // The loops below subtract rowHeight until the rest is smaller than it, and with a height of 0
    // they would not end.
    if (rowHeight <= 0) return;
    // An upward drag has a negative delta and so adds to the rest. With rows 40 high, a delta of
    // -100 scrolls two rows and keeps 20 for the next event. At the end of the list the rest is
    // still used up, so turning back responds without delay.
    _dragRest -= canvasDeltaY;
    while (_dragRest >= rowHeight) {
        _dragRest -= rowHeight;
        ScrollBy(1);
    }
    while (_dragRest <= -rowHeight) {
        _dragRest += rowHeight;
        ScrollBy(-1);
    }
}

void CodexMenu::ShowDetail(int entry) {
    // Set before the rows are drawn, because ShowRows highlights this entry, and before
    // ShowRunDetail, which reads it.
    _chosen = entry;
    ShowRows();
    // Not every page fills the prerequisite line or the tree, so both are cleared first; otherwise
    // those of the last powerup would remain on an enemy or a run.
    Set(prereqTMP, "");
    if (rs::Entity* tree = treeGroup.get()) tree->SetActive(false);
    if (entry < 0 || entry >= static_cast<int>(_entries.size())) {
        Show(detailIcon, nullptr);
        Set(detailName, "");
        Set(detailNote, "");
        Set(detailText, "");
        return;
    }
    const Entry& e = _entries[static_cast<std::size_t>(entry)];
    Show(detailIcon, e.icon);
    Set(detailName, e.name);
    Set(detailNote, e.note);
    switch (_page) {
        case kPowerups:
            if (e.powerup) ShowPowerupDetail(*e.powerup);
            break;
        case kRunes:
            Set(detailText, e.rune ? e.rune->description() : std::string());
            // Uses the entry's index, not e.item, which holds only the row within the tree.
            Set(prereqTMP, static_cast<std::size_t>(entry) < _runePlaces.size()
                               ? _runePlaces[static_cast<std::size_t>(entry)]
                               : std::string());
            break;
        case kEnemies:
            Set(detailText,
                e.item >= 0 ? Text("codex_" + enemyKinds[static_cast<std::size_t>(e.item)]) : std::string());
            break;
        // Replaces the name and note set above with its own.
        default: ShowRunDetail(e.item); break;
    }
}

void CodexMenu::ShowPowerupDetail(const PowerupSystem::Powerup& powerup) {
    Set(detailText, powerup.description());
    if (const PowerupSystem::PowerupTreeUIData* tree = powerup.powerupTreeUIData) {
        if (rs::Entity* group = treeGroup.get()) group->SetActive(true);
        // The order is that of treeIcons: start, left branch, right branch, final.
        const PowerupSystem::Powerup* members[4] = {tree->startingPowerup, tree->leftPowerup, tree->rightPowerup,
                                                    tree->finalPowerup};
        for (std::size_t i = 0; i < treeIcons.size() && i < 4; ++i) {
            const PowerupSystem::Powerup* m = members[i];
            // A missing member hides its icon, and an undiscovered one shows the unknown icon. The
            // lock has to be set after this call, which clears it.
            Show(treeIcons[i], m ? (Discovered(m) ? m->icon : unknownIcon) : nullptr);
            // The member shown in full is marked by its brighter neighbours: the others are drawn grey.
            if (rs::Image* image = treeIcons[i].get(); image && m) image->SetLocked(m != &powerup);
        }
    }
    if (powerup.prereqs.empty()) {
        Set(prereqTMP, Text("codex_needs_none"));
        return;
    }
    std::vector<std::string> names;
    // With "any", the first prerequisite alone decides.
    if (powerup.anyPrereqFulfill) names.push_back(PowerupName(powerup.prereqs.front()));
    else
        for (const PowerupSystem::Powerup* p : powerup.prereqs) names.push_back(PowerupName(p));
    Set(prereqTMP, Fill("codex_needs", {Join(names, ", ")}));
}

void CodexMenu::ShowRunDetail(int run) {
    if (run < 0 || run >= static_cast<int>(_runs.size())) return;
    const RunRecord& r = _runs[static_cast<std::size_t>(run)];
    // The pane swaps the emphasis of the list: the ending becomes the title, and the character and
    // gun move to the note.
    Set(detailName, Ending(r));
    Set(detailNote, _entries[static_cast<std::size_t>(_chosen)].name);
    std::vector<std::string> runes;
    for (const std::string& path : r.runes) {
        // Reset for each path, so a rune that neither tree holds any more is listed as unknown
        // instead of repeating the one before it. The search ignores the rune's present level, as
        // the run may have had runes that are not active now.
        const RuneSystem::RuneData* found = nullptr;
        for (const RuneSystem::RuneTreeUI* tree : {swordRuneTree.get(), shieldRuneTree.get()}) {
            if (!tree) continue;
            for (const auto& row : tree->rows) {
                if (!row) continue;
                for (const auto& u : row->runes) {
                    if (u && u->runeData() && u->runeData()->assetPath() == path) found = u->runeData();
                }
            }
        }
        runes.push_back(found ? found->nameString() : Text("codex_unknown"));
    }
    std::vector<std::string> lines = {
        Fill("codex_run_time", {GameTimer::Format(static_cast<float>(r.seconds))}),
        Fill("codex_run_score", {std::to_string(r.score)}),
        Fill("codex_run_kills", {std::to_string(r.kills)}),
        Fill("codex_run_level", {std::to_string(r.level)}),
        runes.empty() ? Text("codex_run_no_runes") : Fill("codex_run_runes", {Join(runes, ", ")}),
    };
    // The lines go into a single label, with the break written as markup.
    Set(detailText, Join(lines, "<br>"));
}

}  // namespace corvid::TitleScreen
