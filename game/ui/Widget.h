#pragma once
// A piece of interface filled from a bundle of properties (see IUIProperties) rather than from one data asset.
// When its entity also carries a Panel, showing and hiding the widget shows and hides that panel.
#include "engine/core/Component.h"
#include "game/ui/Panel.h"

namespace corvid::UI {

template <class T>
class Widget : public rs::Component {
public:
    /// The Panel on the same entity, looked up before the first update; may be absent.
    rs::Ref<Panel> panel;

    /// Shows the panel, if there is one.
    virtual void Show() {
        if (panel) panel->Show();
    }
    /// Hides the panel, if there is one.
    virtual void Hide() {
        if (panel) panel->Hide();
    }
    /// Fills the widget from `properties`.
    virtual void SetProperties(T properties) = 0;

protected:
    void Start() override { panel = GetComponent<Panel>(); }
};

}  // namespace corvid::UI
