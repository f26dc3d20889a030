/*
 * Keeps the magazine's count and announces its changes through events. Start fills the magazine,
 * announces both numbers, then listens to the gun's MaxAmmo stat. Reload, UseAmmo and GainAmmo
 * each read the maximum afresh, so a changed stat takes effect at the next call.
 */
#include "game/weapons/Ammo.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "game/weapons/Gun.h"

namespace corvid {
namespace {
const rs::Reflect<Ammo> kAmmo = rs::Reflect<Ammo>("Ammo")
                                    .Field("gun", &Ammo::gun)
                                    .Field("OnReload", &Ammo::OnReload)
                                    .Field("OnAmmoChanged", &Ammo::OnAmmoChanged)
                                    .Field("OnMaxAmmoChanged", &Ammo::OnMaxAmmoChanged)
                                    .Method("Reload", &Ammo::Reload)
                                    .Method("UseAmmo", &Ammo::UseAmmo)
                                    .Method("GainAmmo", &Ammo::GainAmmo);
}  // namespace

int Ammo::MaxAmmo() {
    Gun* g = gun.get();
    return g ? g->maxAmmo() : 1;
}

bool Ammo::fullOnAmmo() { return _amount == MaxAmmo(); }

void Ammo::Start() {
    if (!gun) rs::Log::Error("Ammo on \"" + entity().Path() + "\": no gun is set; the magazine holds 1.");
    Reload();
    OnAmmoChanged.Invoke(_amount);
    OnMaxAmmoChanged.Invoke(MaxAmmo());
    if (Gun* g = gun.get()) {
        // Keeps a plain pointer to the gun's own stat, without owning it, so that OnDestroy can
        // unsubscribe from the same object.
        _maxAmmoStat = &g->stats()[StatType::MaxAmmo];
        _maxAmmoStat->ChangedEvent.AddListener(this, &Ammo::OnMaxAmmoStatChanged);
    }
}

void Ammo::OnDestroy() {
    // The stats belong to the player controller, which a scene change may already have destroyed; the gun
    // going first says so.
    if (_maxAmmoStat && gun) _maxAmmoStat->ChangedEvent.RemoveListener(this, &Ammo::OnMaxAmmoStatChanged);
    _maxAmmoStat = nullptr;
}

void Ammo::OnMaxAmmoStatChanged(const Player::StatMod&) { OnMaxAmmoChanged.Invoke(MaxAmmo()); }

void Ammo::Reload() {
    _amount = MaxAmmo();
    OnAmmoChanged.Invoke(_amount);
    OnReload.Invoke();
}

void Ammo::UseAmmo(int a) {
    // Returns before the event, so listeners hear nothing of a shot that costs nothing.
    if (infiniteAmmo.value()) return;
    // The clamp also applies a lowered maximum: with 30 rounds and a maximum now 20, using 1 gives
    // 29, held to 20.
    _amount = std::clamp(_amount - a, 0, MaxAmmo());
    OnAmmoChanged.Invoke(_amount);
}

void Ammo::GainAmmo(int value) {
    _amount = std::clamp(_amount + value, 0, MaxAmmo());
    OnAmmoChanged.Invoke(_amount);
}

}  // namespace corvid
