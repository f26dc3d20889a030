#pragma once
// Makes its toggles mutually exclusive: switching one on switches the others off. Unless `allowSwitchOff`, the
// last toggle that is on cannot be switched off, and the group switches its first toggle on when none is.
#include <vector>

#include "engine/core/Component.h"

namespace rs {

class Toggle;

class ToggleGroup : public Component {
public:
    /// Whether all toggles may be off.
    bool allowSwitchOff = false;

    /// Whether any enabled toggle of the group is on.
    bool AnyTogglesOn() const;
    /// The first toggle that is on, in the order the toggles joined the group (scene order); nullptr if none.
    Toggle* GetFirstActiveToggle() const;
    /// The toggles that are on, in that order, appended to `out`.
    void ActiveToggles(std::vector<Toggle*>& out) const;
    /// Switches every toggle off, even when the group does not allow it otherwise.
    void SetAllTogglesOff(bool notify = true);
    const std::vector<Toggle*>& toggles() const { return _toggles; }

    /// Called by a toggle that was switched on: the others go off.
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    /// Whether a toggle other than `except` is on.
    bool AnyOtherOn(const Toggle& except) const;

protected:
    void Start() override;

private:
    std::vector<Toggle*> _toggles;
};

}  // namespace rs
