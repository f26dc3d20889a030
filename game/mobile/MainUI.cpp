/*
 * Makes the host bridge from a template on Awake and passes button presses on to it. The instance
 * check lets a bridge kept from an earlier scene serve later ones, so a second copy is not made.
 * The button methods look the bridge up on each press and do nothing when there is none.
 */
#include "game/mobile/MainUI.h"

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "game/mobile/AndroidAdLib.h"
#include "game/mobile/AndroidCustomAPI.h"

namespace {
const rs::Reflect<MainUI> kMainUI = rs::Reflect<MainUI>("MainUI")
                                        .Field("CN_AD", &MainUI::CN_AD)
                                        .Field("GP_AD", &MainUI::GP_AD)
                                        .Field("iOS_AD", &MainUI::iOS_AD)
                                        .Method("OnIAd", &MainUI::OnIAd)
                                        .Method("OnFAd", &MainUI::OnFAd)
                                        .Method("Wrun", &MainUI::Wrun)
                                        .Method("Wrun2", &MainUI::Wrun2);
}  // namespace

void MainUI::Awake() {
    const rs::Entity* source = CN_AD.get();
    if (!source || AndroidAdLib::Instance()) return;
    rs::Entity* bridge = rs::Instantiate(*source);
    bridge->SetName(AndroidCustomAPI::kEntityName);
    bridge->SetParent(nullptr);
    rs::Runtime::Current().DontDestroyOnLoad(*bridge);
}

void MainUI::OnIAd() {
    if (AndroidAdLib* bridge = AndroidAdLib::Instance()) bridge->AdShowFailed();
}

void MainUI::OnFAd() {
    // Set before the request, so the time scale is 1 even when no bridge is found.
    rs::Time::setTimeScale(1);
    OnIAd();
}

void MainUI::Wrun() {}
void MainUI::Wrun2() {}
