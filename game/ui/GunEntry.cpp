/*
 * Registers the gun toggle's binding with its one data field, the gun.
 */
#include "game/ui/GunEntry.h"

#include "engine/data/Reflect.h"

namespace corvid::UI {

const rs::Reflect<GunEntry> kGunEntry =
    rs::Reflect<GunEntry>("GunEntry").Field("data", DataUIBinding<GunData>::DataField<GunEntry>());

}  // namespace corvid::UI
