#pragma once
// A list of buttons (MenuEntry) that reports, by the entry's place in the list, which one was clicked and which
// one received the selection. Screens listen to its events instead of to each button.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/InfoEventArgs.h"
#include "game/ui/MenuEntry.h"
#include "game/ui/Widget.h"

namespace corvid::UI {

class Menu : public rs::Component {
public:
    /// The buttons; an entry's index is its place here (scene-set).
    std::vector<rs::Ref<MenuEntry>> entries;
    /// Raised with (this menu, index of the clicked entry).
    rs::Event<Menu*, InfoEventArgs<int>> ClickEvent;
    /// Raised with (this menu, index of the entry that received the selection).
    rs::Event<Menu*, InfoEventArgs<int>> SelectEvent;

    /// Gives the selection to entry `index`; an index outside the list is logged and nothing happens.
    void Select(int index);
    /// Selects the first interactable entry and returns its index; -1 (and nothing selected) when none is.
    int SelectFirstAvailable();
    /// Makes entry `index` non-interactable (the index must lie within the list).
    virtual void Lock(int index);
    /// Makes entry `index` interactable again (the index must lie within the list).
    void UnLock(int index);
    void UnlockAll();
    /// Activates or deactivates the entry's entity (the index must lie within the list).
    void SetEntryActive(int index, bool active);
    /// The entry at `index` (the index must lie within the list).
    MenuEntry* GetEntry(int index) const;
    /// Where the entry is: the centre of its rectangle in canvas units, or its transform's world position when
    /// it has no rectangle (the index must lie within the list).
    rs::Vec2 GetEntryPosition(int index) const;
    /// Hands `properties` to the Widget<T> on entry `index`; an entry without one is skipped silently, an index
    /// outside the list is logged.
    template <class T>
    void SetProperties(int index, T properties) {
        if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) {
            rs::Log::Error("Cannot set property of entry " + std::to_string(index) + ". Index out of bounds.");
            return;
        }
        if (MenuEntry* entry = entries[static_cast<std::size_t>(index)].get()) {
            if (auto* widget = entry->entity().template GetComponent<Widget<T>>()) widget->SetProperties(properties);
        }
    }

    /// Raises ClickEvent for entry `index`.
    virtual void OnEntryClicked(int index);
    /// Raises SelectEvent for entry `index`.
    virtual void OnEntrySelected(int index);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    /// What each entry was given, so the same callbacks can be taken back.
    struct Binding {
        rs::Ref<MenuEntry> entry;
        rs::Delegate<void()> click, select;
    };
    std::vector<Binding> _bindings;
};

}  // namespace corvid::UI
