#pragma once
// A piece of interface drawn from one data asset (a character, a gun, a powerup). The binding only refers to the
// asset, which is shared and read-only. Setting the data redraws the widget; data set in the scene is drawn
// before the first update.
#include "engine/core/Component.h"

namespace corvid::UI {

template <class T>
class DataUIBinding : public rs::Component {
public:
    /// The data item shown, or nullptr.
    T* data() const { return _data; }
    /// Stores the item and redraws.
    void SetData(T* value) {
        _data = value;
        Refresh();
    }
    /// Redraws the widget from the data item; with none, leaves the widgets as they are.
    virtual void Refresh() = 0;

    /// The data field as a member of a concrete binding `D`, for registering it with rs::Reflect.
    template <class D>
    static T* D::*DataField() {
        return static_cast<T * D::*>(&DataUIBinding::_data);
    }

protected:
    void Start() override {
        if (_data) Refresh();
    }

private:
    T* _data = nullptr;
};

}  // namespace corvid::UI
