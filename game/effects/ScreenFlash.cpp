/*
 * Flashes a panel in one of two styles, or not at all, as the player's option says at each
 * request. Flash makes that choice and starts FlashCR or SoftFlashCR; both share the `_flash`
 * handle, so one flash runs at a time. SetShown and SetOpacity do the work on the panel, and both
 * do nothing when it is not set.
 */
#include "game/effects/ScreenFlash.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Image.h"
#include "game/shared/ComfortSettings.h"

namespace corvid {
namespace {
const rs::Reflect<ScreenFlash> kScreenFlash = rs::Reflect<ScreenFlash>("ScreenFlash")
                                                  .Field("flashPanel", &ScreenFlash::flashPanel)
                                                  .Field("softOpacity", &ScreenFlash::softOpacity)
                                                  .Method("Flash", &ScreenFlash::Flash);
}  // namespace

void ScreenFlash::Flash(int numTimes) {
    using Mode = ComfortSettings::FlashMode;
    const Mode mode = ComfortSettings::ScreenFlashes();
    if (mode == Mode::Off) {
        if (IsRunning(_flash)) {
            StopCoroutine(_flash);
            SetShown(false);
        }
        return;
    }
    if (mode == Mode::Soft) {
        const double now = rs::Time::unscaledTime();
        // A negative `_lastSoftStart` means no soft flash has started yet. The small tolerance
        // lets a request exactly one interval later through despite rounding.
        if (IsRunning(_flash) ||
            (_lastSoftStart >= 0 && now - _lastSoftStart < ComfortSettings::kSoftFlashInterval - 1e-6)) {
            return;
        }
        // Checked before the start time is stored, so a request that shows nothing does not hold
        // back the next one.
        if (!entity().activeInHierarchy() || numTimes <= 0) return;
        _lastSoftStart = now;
        _flash = StartCoroutine(SoftFlashCR());
        return;
    }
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
        // The hidden wait also follows the last flash, so three flashes take 0.3 seconds and a
        // request in that final gap still counts as during the flash.
        co_await rs::WaitForSecondsRealtime{kFlashSeconds};
    }
    _flash = {};
}

rs::Coroutine ScreenFlash::SoftFlashCR() {
    // Dimmed before the panel is shown and restored only after it is hidden, so the change of
    // opacity is not seen.
    SetOpacity(softOpacity);
    SetShown(true);
    co_await rs::WaitForSecondsRealtime{2 * kFlashSeconds};
    SetShown(false);
    co_await rs::WaitForSecondsRealtime{kFlashSeconds};
    SetOpacity(1);
    _flash = {};
}

void ScreenFlash::OnDisable() {
    StopCoroutine(_flash);
    // A soft flash stopped midway does not reach its own reset, so the opacity is restored here.
    SetOpacity(1);
}

void ScreenFlash::SetOpacity(float fraction) {
    UI::Panel* panel = flashPanel.get();
    rs::Image* image = panel ? panel->entity().GetComponent<rs::Image>() : nullptr;
    if (!image) return;
    // The image's alpha is recorded once, on first use, and later fractions apply to that record:
    // 0.5 at 0.4 gives 0.2, and at 1 gives 0.5 again.
    if (_authoredAlpha < 0) _authoredAlpha = image->color.a;
    image->color.a = _authoredAlpha * fraction;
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
