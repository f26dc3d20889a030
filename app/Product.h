#pragma once
// The product's name as the player sees it: the window's title, and the name that picks the platform's
// persistent-data folder (the engine takes both from the app).

namespace app {

inline constexpr char kProductName[] = "Runesiege";

}  // namespace app
