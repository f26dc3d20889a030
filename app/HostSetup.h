#pragma once
// The host application the game talks to: on Android the app's Java side, through JNI; on the desktop the
// stand-in that plays rewarded videos and advertisements on screen, when asked for (--videos); otherwise none,
// and the game's requests for videos go nowhere (logged once when the bridge starts).
#include <memory>

#include "engine/platform/HostBridge.h"

namespace app {

/// The host for this process, or nullptr. The caller installs it with rs::HostBridge::SetCurrent and keeps it
/// for as long as the game runs.
std::unique_ptr<rs::HostBridge> MakeHost(bool desktopVideos);

}  // namespace app
