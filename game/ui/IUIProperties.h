#pragma once
// Marks a bundle of values that fills a Widget (a powerup's icon, name and description for the chest screen).

namespace corvid::UI {

struct IUIProperties {};

}  // namespace corvid::UI
