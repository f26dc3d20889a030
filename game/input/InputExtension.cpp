#include "game/input/InputExtension.h"

#include "engine/core/Entity.h"
#include "engine/ui/EventSystem.h"

namespace {
bool NotFiltered(const rs::RaycastResult& top, std::string_view filterPrefix) {
    return top && !std::string_view(top.entity->name()).starts_with(filterPrefix);
}
}  // namespace

bool InputExtension::Raycast(rs::Vec2 position, std::string_view filterPrefix) {
    rs::EventSystem* events = rs::EventSystem::current();
    if (!events) return false;
    // Every hit comes from the interface's own raycaster; the topmost one decides.
    return NotFiltered(events->Raycast(position), filterPrefix);
}

bool InputExtension::IsRaycastUI(rs::Vec2 touchPosition, std::string_view filter) {
    return Raycast(touchPosition, filter);
}

bool InputExtension::IsMouseRaycastUI(std::string_view filter) {
    rs::EventSystem* events = rs::EventSystem::current();
    if (!events) return false;
    // What the mouse itself would hit: the touch controls let a desktop mouse through.
    return NotFiltered(events->Raycast(events->PointerPosition(rs::kMousePointerId), rs::kMousePointerId), filter);
}
