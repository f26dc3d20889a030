/*
 * Describes the character asset to the reflection system, so that its fields can be reached by
 * name.
 */
#include "game/player/CharacterData.h"

#include "engine/data/Reflect.h"
#include "engine/render/SpriteField.h"
#include "engine/ui/UiSpriteField.h"
#include "game/localization/LocalizedStringField.h"

namespace corvid::Player {
namespace {
// The strings are the names used outside the C++ code: a member can be renamed freely while its
// string stays the same.
const rs::Reflect<CharacterData> kCharacterData =
    rs::Reflect<CharacterData>("CharacterData")
        .Base<rs::DataAsset>()
        .Field("nameStringID", &CharacterData::nameStringID)
        .Field("descriptionStringID", &CharacterData::descriptionStringID)
        .Field("animController", &CharacterData::animController)
        .Field("portrait", &CharacterData::portrait)
        .Field("startHP", &CharacterData::startHP, 1, CharacterData::kMaxStartHP)
        .Field("passivePrefab", &CharacterData::passivePrefab);
}  // namespace
}  // namespace corvid::Player
