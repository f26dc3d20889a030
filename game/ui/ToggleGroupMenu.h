#pragma once
// A row of mutually exclusive choices, each bound to one data item (a character, a gun, a powerup), with a
// description area that previews what the pointer presses and otherwise shows the current choice. It plays a
// hover sound on preview and a click sound on a change of choice, can remember the last choice in the
// preferences, and raises ConfirmEvent with the chosen item when the choice is confirmed (the menu's confirm
// button, or submit on the current choice with a gamepad).
//
// Each toggle's entity carries a PointerDetector and a DataUIBinding<T> (the entry); the description entity
// carries another DataUIBinding<T>. A concrete menu is `using CharacterMenu = ToggleGroupMenu<CharacterData>`,
// registered with RegisterFields.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/input/PlayerInput.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/audio/SoundEffectSO.h"
#include "game/ui/DataUIBinding.h"
#include "game/ui/PointerDetector.h"
#include "game/ui/ToggleRepeatDetector.h"

namespace corvid::UI {

template <class T>
class ToggleGroupMenu : public rs::Component {
public:
    /// Control-scheme name of gamepads.
    static constexpr const char* gamepadScheme = "Gamepad";
    /// Control-scheme name of keyboard and mouse.
    static constexpr const char* mouseScheme = "Keyboard&Mouse";

    /// The choices in display order (scene-set).
    std::vector<rs::Ref<rs::Toggle>> toggles;
    /// Makes the toggles mutually exclusive (scene-set).
    rs::Ref<rs::ToggleGroup> toggleGroup;
    /// Carries the binding that shows the description (scene-set).
    rs::Ref<rs::Entity> descriptionObj;
    /// Played on preview and on a change of choice (scene-set, optional).
    Audio::SoundEffectSO* hoverSFX = nullptr;
    Audio::SoundEffectSO* clickSFX = nullptr;
    /// Remember the last choice in the preferences under playerPrefsKey (scene-set).
    bool saveLastSelectionToPlayerPrefs = false;
    std::string playerPrefsKey;
    /// Read for the current control scheme (scene-set, optional).
    rs::Ref<rs::PlayerInput> playerInput;

    /// Found on descriptionObj before the first update.
    rs::Ref<DataUIBinding<T>> description;
    /// One per toggle, same order.
    std::vector<rs::Ref<DataUIBinding<T>>> entries;
    std::vector<rs::Ref<PointerDetector>> pointerDetectors;

    /// Raised with (this menu, the chosen item) when the choice is confirmed.
    rs::Event<ToggleGroupMenu*, T*> ConfirmEvent;

    /// The item of the first toggle of the group that is on; nullptr when none is.
    T* toggledData() const {
        rs::Toggle* on = toggleGroup ? toggleGroup->GetFirstActiveToggle() : nullptr;
        if (!on) return nullptr;
        auto* binding = on->entity().template GetComponent<DataUIBinding<T>>();
        return binding ? binding->data() : nullptr;
    }
    /// Index of the current choice.
    int currentIndex() const { return _currIndex; }

    /// Writes `data` into entry `index`, then shows the description of the current choice.
    void SetData(int index, T* data) {
        if (index < 0 || static_cast<std::size_t>(index) >= entries.size() ||
            !entries[static_cast<std::size_t>(index)]) {
            rs::Log::Error("ToggleGroupMenu \"" + entity().name() + "\": no entry " + std::to_string(index));
            return;
        }
        entries[static_cast<std::size_t>(index)]->SetData(data);
        ShowDescription(toggledData());
    }
    /// Shows the description of the current choice.
    void RefreshDescription() { ShowDescription(toggledData()); }
    /// Previews entry `index` in the description and plays the hover sound.
    void OnPointerEnter(int index) {
        if (index >= 0 && static_cast<std::size_t>(index) < entries.size() &&
            entries[static_cast<std::size_t>(index)]) {
            ShowDescription(entries[static_cast<std::size_t>(index)]->data());
        }
        if (hoverSFX) hoverSFX->Play();
    }
    /// Shows the current choice's description again (a scene may bind it to the pointer leaving).
    void OnPointerExit() { ShowDescription(toggledData()); }
    /// A toggle reported its value (it went off, went on, or was pressed again while on).
    void OnToggleChanged(int index) {
        if (saveLastSelectionToPlayerPrefs) rs::Preferences::SetInt(playerPrefsKey, index);
        ShowDescription(toggledData());
        rs::Toggle* toggle = index >= 0 && static_cast<std::size_t>(index) < toggles.size()
                                 ? toggles[static_cast<std::size_t>(index)].get()
                                 : nullptr;
        if (playerInput && playerInput->currentControlScheme() == gamepadScheme && toggle && toggle->isOn &&
            index == _currIndex) {
            OnConfirmClicked();
        }
        if (index != _currIndex) {
            _currIndex = index;
            if (clickSFX) clickSFX->Play();
        }
    }
    /// Raises ConfirmEvent with the current choice.
    void OnConfirmClicked() { ConfirmEvent.Invoke(this, toggledData()); }

    /// Registers the fields and operations every toggle menu shares, for a concrete menu's rs::Reflect.
    template <class R>
    static R& RegisterFields(R& reflect) {
        return reflect.Field("toggles", &ToggleGroupMenu::toggles)
            .Field("toggleGroup", &ToggleGroupMenu::toggleGroup)
            .Field("descriptionObj", &ToggleGroupMenu::descriptionObj)
            .Field("hoverSFX", &ToggleGroupMenu::hoverSFX)
            .Field("clickSFX", &ToggleGroupMenu::clickSFX)
            .Field("saveLastSelectionToPlayerPrefs", &ToggleGroupMenu::saveLastSelectionToPlayerPrefs)
            .Field("playerPrefsKey", &ToggleGroupMenu::playerPrefsKey)
            .Field("playerInput", &ToggleGroupMenu::playerInput)
            .Method("RefreshDescription", &ToggleGroupMenu::RefreshDescription)
            .Method("OnPointerEnter", &ToggleGroupMenu::OnPointerEnter)
            .Method("OnPointerExit", &ToggleGroupMenu::OnPointerExit)
            .Method("OnConfirmClicked", &ToggleGroupMenu::OnConfirmClicked);
    }

protected:
    void Start() override {
        description = descriptionObj ? descriptionObj->template GetComponent<DataUIBinding<T>>() : nullptr;
        if (descriptionObj && !description) {
            rs::Log::Error("ToggleGroupMenu \"" + entity().name() + "\": descriptionObj has no data binding");
        }
        entries.clear();
        pointerDetectors.clear();
        _links.clear();
        for (std::size_t i = 0; i < toggles.size(); ++i) {
            rs::Toggle* toggle = toggles[i].get();
            Link link;
            link.toggle = toggle;
            const int index = static_cast<int>(i);
            if (!toggle) {
                rs::Log::Error("ToggleGroupMenu \"" + entity().name() + "\": toggle " + std::to_string(i) +
                               " is missing");
                entries.emplace_back();
                pointerDetectors.emplace_back();
                _links.push_back(link);
                continue;
            }
            auto* detector = toggle->entity().template GetComponent<PointerDetector>();
            if (detector) {
                link.down =
                    rs::Delegate<void()>::BindLambda(this, [self = this, index]() { self->OnPointerEnter(index); });
                detector->onDown.AddListener(link.down);
            } else {
                rs::Log::Warning("ToggleGroupMenu \"" + entity().name() + "\": toggle \"" + toggle->entity().name() +
                                 "\" has no PointerDetector; pressing it shows no preview");
            }
            pointerDetectors.emplace_back(detector);
            auto* binding = toggle->entity().template GetComponent<DataUIBinding<T>>();
            if (!binding) {
                rs::Log::Error("ToggleGroupMenu \"" + entity().name() + "\": toggle \"" + toggle->entity().name() +
                               "\" has no data binding");
            }
            entries.emplace_back(binding);
            _links.push_back(link);
        }
        if (toggles.empty()) return;

        int index = saveLastSelectionToPlayerPrefs ? rs::Preferences::GetInt(playerPrefsKey, 0) : 0;
        if (index < 0 || static_cast<std::size_t>(index) >= toggles.size()) {
            // A choice remembered from a menu that had more toggles (one was removed since): start at the first.
            rs::Log::Warning("ToggleGroupMenu \"" + entity().name() + "\": the remembered choice " +
                             std::to_string(index) + " under \"" + playerPrefsKey + "\" is not one of its " +
                             std::to_string(toggles.size()) + " toggles; starting at the first");
            index = 0;
        }
        const auto at = static_cast<std::size_t>(index);
        ShowDescription(entries[at] ? entries[at]->data() : nullptr);
        if (toggles[at]) toggles[at]->SetIsOn(true);
        _currIndex = index;

        for (std::size_t i = 0; i < _links.size(); ++i) {
            Link& link = _links[i];
            rs::Toggle* toggle = link.toggle.get();
            if (!toggle) continue;
            const int n = static_cast<int>(i);
            link.changed =
                rs::Delegate<void(bool)>::BindLambda(this, [self = this, n](bool) { self->OnToggleChanged(n); });
            toggle->onValueChanged.AddListener(link.changed);
            // A press on the choice that is already on reports it again (the group keeps it on silently).
            auto* repeat = toggle->entity().template GetComponent<ToggleRepeatDetector>();
            if (!repeat) repeat = toggle->entity().template AddComponent<ToggleRepeatDetector>();
            link.repeat = repeat;
            link.again = rs::Delegate<void()>::BindLambda(this, [self = this, n]() { self->OnToggleChanged(n); });
            repeat->onPressedWhileOn.AddListener(link.again);
        }
    }

    void OnDestroy() override {
        for (Link& link : _links) {
            if (rs::Toggle* toggle = link.toggle.get()) {
                if (link.changed) toggle->onValueChanged.RemoveListener(link.changed);
                if (auto* detector = toggle->entity().template GetComponent<PointerDetector>(); detector && link.down) {
                    detector->onDown.RemoveListener(link.down);
                }
            }
            if (ToggleRepeatDetector* repeat = link.repeat.get(); repeat && link.again) {
                repeat->onPressedWhileOn.RemoveListener(link.again);
            }
        }
        _links.clear();
    }

private:
    void ShowDescription(T* data) {
        if (description) description->SetData(data);
    }

    /// The callbacks given to one toggle, so that the same ones can be taken back.
    struct Link {
        rs::Ref<rs::Toggle> toggle;
        rs::Ref<ToggleRepeatDetector> repeat;
        rs::Delegate<void()> down, again;
        rs::Delegate<void(bool)> changed;
    };
    std::vector<Link> _links;
    int _currIndex = 0;
};

}  // namespace corvid::UI
