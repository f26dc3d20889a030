#pragma once
// Reads the save file when its scene comes alive, so that everything in the scene starts from the player's
// progress: SaveSystem::data holds the record (an empty one on a first start; an unreadable file is kept aside
// by SaveSystem) and the points balance is set from it.
#include "engine/core/Component.h"

namespace corvid::TitleScreen {

class SaveLoader : public rs::Component {
protected:
    void Awake() override;
};

}  // namespace corvid::TitleScreen
