/*
 * Registers the binding so that a scene can assign the inherited data field by name.
 */
#include "game/ui/CharacterEntry.h"

#include "engine/data/Reflect.h"

namespace corvid::UI {

const rs::Reflect<CharacterEntry> kCharacterEntry =
    rs::Reflect<CharacterEntry>("CharacterEntry")
        .Field("data", DataUIBinding<Player::CharacterData>::DataField<CharacterEntry>());

}  // namespace corvid::UI
