/*
 * Shows one message at a time and ties the box to the time scale and to the pending request.
 * ShowDiyMsg opens the canvas and starts a short wait that ends in Wrun, which stops time. OnHide
 * undoes the display, the wait and the request but leaves the time scale alone; OnClose adds the
 * call to AdLib that lets the game run again. The close button and the back button share that
 * path.
 */
#include "game/mobile/MsgLib.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/mobile/AdLib.h"
#include "game/mobile/CKAdLib.h"
#include "game/mobile/LoadedLookup.h"

namespace {
const rs::Reflect<MsgLib> kMsgLib = rs::Reflect<MsgLib>("MsgLib")
                                        .Field("MsgText", &MsgLib::MsgText)
                                        .Field("UICanvas", &MsgLib::UICanvas)
                                        .Method("ShowDiyMsg", &MsgLib::ShowDiyMsg)
                                        .Method("OnHide", &MsgLib::OnHide)
                                        .Method("OnClose", &MsgLib::OnClose)
                                        .Method("Wrun", &MsgLib::Wrun)
                                        .Method("WrunC", &MsgLib::WrunC)
                                        .Method("WrunD", &MsgLib::WrunD)
                                        .Method("WrunE", &MsgLib::WrunE);
}  // namespace

MsgLib* MsgLib::Instance() {
    if (MsgLib* cached = s_instance.get()) return cached;
    MsgLib* found = mobile::FindLoaded<MsgLib>();
    // A failed search stores null, so the next call searches again.
    s_instance = found;
    return found;
}

void MsgLib::OnDestroy() {
    // Another box may be the cached one; only its own entry is cleared.
    if (s_instance.get() == this) s_instance = nullptr;
}

void MsgLib::ShowDiyMsg(const std::string& s) {
    rs::Canvas* canvas = UICanvas.get();
    rs::Text* label = MsgText.get();
    if (!canvas || !label) {
        rs::Log::Warning("MsgLib on \"" + entity().name() +
                         "\": no UICanvas or MsgText; the message is not shown: " + s);
        return;
    }
    canvas->SetEnabled(true);
    label->SetText(s);
    // A new message restarts the wait: one at 0 s and another at 0.05 s stop the game at 0.15 s.
    StopCoroutine(_standStill);
    if (entity().activeInHierarchy()) _standStill = StartCoroutine(StandStillCR());
}

rs::Coroutine MsgLib::StandStillCR() {
    co_await rs::WaitForSeconds{0.1f};
    _standStill = {};
    Wrun();
}

bool MsgLib::Showing() const {
    const rs::Canvas* canvas = UICanvas.get();
    return canvas && canvas->enabled();
}

void MsgLib::OnHide() {
    // The wait counts game time, so one begun while time stands still is still pending here. Left
    // running, it would stop the game again after the box has closed.
    StopCoroutine(_standStill);
    _standStill = {};
    if (rs::Canvas* canvas = UICanvas.get()) canvas->SetEnabled(false);
    if (rs::Text* label = MsgText.get()) label->SetText("");
    if (AdLib* ad = AdLib::Instance()) ad->ClickNum = 0;
    CKAdLib::DestroyCurrent();
}

void MsgLib::OnClose() {
    OnHide();
    if (AdLib* ad = AdLib::Instance()) ad->OnCp();
}

bool MsgLib::OnBackPressed() {
    if (!Showing()) return false;
    OnClose();
    return true;
}

// Registered only while enabled, so a disabled box gets no back presses.
void MsgLib::OnEnable() { corvid::BackHandlers::Add(this); }
void MsgLib::OnDisable() { corvid::BackHandlers::Remove(this); }

void MsgLib::Wrun() { rs::Time::setTimeScale(0); }
void MsgLib::WrunC() { rs::Time::setTimeScale(1); }
void MsgLib::WrunD() { rs::Time::setTimeScale(1); }
void MsgLib::WrunE() { rs::Time::setTimeScale(1); }
