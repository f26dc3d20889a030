/*
 * Mirrors the installed DesktopHost's current video onto the overlay, frame by frame, and sends
 * the close button back to that host. It keeps no video state of its own except the number last
 * written. Canvas, captions and label are touched only when their value changes.
 */
#include "game/mobile/VideoScreen.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/mobile/DesktopHost.h"

namespace mobile {
namespace {
const rs::Reflect<VideoScreen> kVideoScreen = rs::Reflect<VideoScreen>("VideoScreen")
                                                  .Field("canvas", &VideoScreen::canvas)
                                                  .Field("secondsLeft", &VideoScreen::secondsLeft)
                                                  .Field("rewardedCaption", &VideoScreen::rewardedCaption)
                                                  .Field("advertCaption", &VideoScreen::advertCaption)
                                                  .Method("OnClose", &VideoScreen::OnClose);
}  // namespace

void VideoScreen::OnClose() {
    if (DesktopHost* host = DesktopHost::Installed()) host->Close();
}

void VideoScreen::Update() {
    DesktopHost* host = DesktopHost::Installed();
    // Points into the host's own optional, so it is good for this call only and must not be kept.
    const auto* video = host && host->playing() ? &*host->playing() : nullptr;
    if (rs::Canvas* c = canvas.get(); c && c->enabled() != (video != nullptr)) c->SetEnabled(video != nullptr);
    if (!video) {
        // No real count is -1, so the next video writes its label even if it starts at the number
        // last shown.
        _shownSeconds = -1;
        return;
    }
    const bool rewarded = video->kind == DesktopHost::VideoKind::Rewarded;
    if (rs::Entity* e = rewardedCaption.get(); e && e->activeSelf() != rewarded) e->SetActive(rewarded);
    if (rs::Entity* e = advertCaption.get(); e && e->activeSelf() == rewarded) e->SetActive(!rewarded);
    // Rounded up, so 2.5 shows as 3 and 0 appears only once no time is left.
    const int seconds = static_cast<int>(std::ceil(std::max(video->secondsLeft, 0.0f)));
    if (seconds != _shownSeconds) {
        _shownSeconds = seconds;
        if (rs::Text* t = secondsLeft.get()) t->SetText(std::to_string(seconds));
    }
}

}  // namespace mobile
