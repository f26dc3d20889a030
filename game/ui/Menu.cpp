/*
 * Turns the events of separate buttons into menu events that carry an index. Start gives each
 * entry a click and a select callback, which call OnEntryClicked and OnEntrySelected, and these
 * raise ClickEvent and SelectEvent. The delegates are kept in _bindings so that OnDestroy can
 * remove exactly the ones that were added.
 */
#include "game/ui/Menu.h"

#include <cassert>

#include "engine/data/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace corvid::UI {

const rs::Reflect<Menu> kMenu = rs::Reflect<Menu>("Menu")
                                    .Field("entries", &Menu::entries)
                                    .Method("Select", &Menu::Select)
                                    .Method("SelectFirstAvailable", &Menu::SelectFirstAvailable)
                                    .Method("Lock", &Menu::Lock)
                                    .Method("UnLock", &Menu::UnLock)
                                    .Method("UnlockAll", &Menu::UnlockAll);

void Menu::Start() {
    _bindings.clear();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        MenuEntry* entry = entries[i].get();
        if (!entry) {
            rs::Log::Error("Menu \"" + entity().name() + "\": entry " + std::to_string(i) + " is missing");
            continue;
        }
        // The index is captured by value now, so reordering entries after Start would make the
        // callbacks report old places. A missing entry is skipped but still counts: with slot 0
        // empty, the next button reports 1.
        const int index = static_cast<int>(i);
        Binding b;
        b.entry = entry;
        b.click = rs::Delegate<void()>::BindLambda(this, [self = this, index]() { self->OnEntryClicked(index); });
        b.select = rs::Delegate<void()>::BindLambda(this, [self = this, index]() { self->OnEntrySelected(index); });
        entry->onClick.AddListener(b.click);
        entry->onSelect.AddListener(b.select);
        _bindings.push_back(b);
    }
}

void Menu::OnDestroy() {
    for (Binding& b : _bindings) {
        // An entry can be gone before its menu, which leaves nothing to detach.
        if (MenuEntry* entry = b.entry.get()) {
            entry->onClick.RemoveListener(b.click);
            entry->onSelect.RemoveListener(b.select);
        }
    }
    _bindings.clear();
}

void Menu::Select(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) {
        rs::Log::Error("Cannot select menu entry " + std::to_string(index) + ". Index out of bounds.");
        return;
    }
    if (MenuEntry* entry = entries[static_cast<std::size_t>(index)].get()) entry->Select();
}

// Missing and non-interactable entries are passed over: if slots 0 and 1 are such, slot 2 is
// selected and 2 returned.
int Menu::SelectFirstAvailable() {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        MenuEntry* entry = entries[i].get();
        if (entry && entry->interactable) {
            entry->Select();
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Menu::Lock(int index) { GetEntry(index)->interactable = false; }

void Menu::UnLock(int index) { GetEntry(index)->interactable = true; }

void Menu::UnlockAll() {
    for (auto& entry : entries) {
        if (entry) entry->interactable = true;
    }
}

void Menu::SetEntryActive(int index, bool active) { GetEntry(index)->entity().SetActive(active); }

MenuEntry* Menu::GetEntry(int index) const {
    // The assert vanishes in builds with NDEBUG, so callers have to guarantee the range
    // themselves.
    assert(index >= 0 && static_cast<std::size_t>(index) < entries.size());
    return entries[static_cast<std::size_t>(index)].get();
}

rs::Vec2 Menu::GetEntryPosition(int index) const {
    MenuEntry* entry = GetEntry(index);
    if (auto* rect = entry->GetComponent<rs::RectTransform>()) {
        rs::UiRect r = rect->canvasRect();
        // A rectangle at x 100, y 50 sized 200 by 40 gives (200, 70).
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    rs::Vec3 p = entry->transform().position();
    return {p.x, p.y};
}

// The callback from Start reaches this virtually, so an override must call it if ClickEvent is
// still to be raised.
void Menu::OnEntryClicked(int index) { ClickEvent.Invoke(this, InfoEventArgs<int>(index)); }

void Menu::OnEntrySelected(int index) { SelectEvent.Invoke(this, InfoEventArgs<int>(index)); }

}  // namespace corvid::UI
