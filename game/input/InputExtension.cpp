#include "game/input/InputExtension.h"

#include "engine/core/Entity.h"
#include "engine/ui/EventSystem.h"

bool InputExtension::Raycast(rs::Vec2 position, std::string_view filterPrefix) {
    rs::EventSystem* events = rs::EventSystem::current();
    if (!events) return false;
    // Every hit comes from the interface's own raycaster; the topmost one decides.
    const rs::RaycastResult top = events->Raycast(position);
    if (!top) return false;
    return !std::string_view(top.entity->name()).starts_with(filterPrefix);
}

bool InputExtension::IsRaycastUI(rs::Vec2 touchPosition, std::string_view filter) {
    return Raycast(touchPosition, filter);
}

bool InputExtension::IsMouseRaycastUI(std::string_view filter) {
    rs::EventSystem* events = rs::EventSystem::current();
    if (!events) return false;
    return Raycast(events->PointerPosition(rs::kMousePointerId), filter);
}
