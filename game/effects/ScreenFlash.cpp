#include "game/effects/ScreenFlash.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"

namespace corvid {
namespace {
const rs::Reflect<ScreenFlash> kScreenFlash = rs::Reflect<ScreenFlash>("ScreenFlash")
                                                  .Field("flashPanel", &ScreenFlash::flashPanel)
                                                  .Method("Flash", &ScreenFlash::Flash);
}  // namespace

void ScreenFlash::Flash(int numTimes) {
    if (IsRunning(_flash)) {
        StopCoroutine(_flash);
        return;
    }
    if (!entity().activeInHierarchy()) return;
    _flash = StartCoroutine(FlashCR(numTimes));
}

rs::Coroutine ScreenFlash::FlashCR(int numTimes) {
    for (int i = 0; i < numTimes; ++i) {
        SetShown(true);
        co_await rs::WaitForSecondsRealtime{kFlashSeconds};
        SetShown(false);
        co_await rs::WaitForSecondsRealtime{kFlashSeconds};
    }
    _flash = {};
}

void ScreenFlash::SetShown(bool shown) {
    UI::Panel* panel = flashPanel.get();
    if (!panel) return;
    if (shown) {
        panel->Show();
    } else {
        panel->Hide();
    }
}

}  // namespace corvid
