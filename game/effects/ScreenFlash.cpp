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
        Call("Show");
        co_await rs::WaitForSecondsRealtime{kFlashSeconds};
        Call("Hide");
        co_await rs::WaitForSecondsRealtime{kFlashSeconds};
    }
    _flash = {};
}

void ScreenFlash::Call(const char* operation) {
    rs::Component* panel = flashPanel.get();
    if (!panel) return;
    const rs::TypeInfo* type = rs::TypeRegistry::Of(*panel);
    const rs::MethodInfo* method = type ? type->FindMethod(operation) : nullptr;
    if (!method || method->parameter != rs::ValueKind::None) {
        if (!_warned) {
            rs::Log::Warning("ScreenFlash on \"" + entity().Path() + "\": its flash panel has no operation \"" +
                             operation + "\".");
        }
        _warned = true;
        return;
    }
    method->invoke(*panel, rs::Value{});
}

}  // namespace corvid
