#include "game/player/ReloadState.h"

#include "engine/data/Reflect.h"
#include "game/player/PlayerController.h"
#include "game/player/ShootingState.h"
#include "game/weapons/Ammo.h"

namespace corvid::Player {
namespace {
const rs::Reflect<ReloadState> kReloadState = rs::Reflect<ReloadState>("ReloadState");
}  // namespace

void ReloadState::OnReloadStarted() { readFireCoroutine = StartCoroutine(ReadFireCR()); }

void ReloadState::OnLeaving() { StopCoroutine(readFireCoroutine); }

rs::Coroutine ReloadState::ReadFireCR() {
    for (;;) {
        // The first look comes a frame after entering: a change of state asked for inside Enter is dropped.
        co_await rs::NextFrame{};
        const Ammo* a = ammo();
        if (FireValue() == 1 && a && !a->outOfAmmo()) {
            owner()->ChangeState<ShootingState>();
            StopCoroutine(reloadCoroutine);
            co_return;
        }
    }
}

}  // namespace corvid::Player
