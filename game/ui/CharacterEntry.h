#pragma once
// The binding on each toggle of the character menu: it only carries the character of its toggle.
#include "game/player/CharacterData.h"
#include "game/ui/DataUIBinding.h"

namespace corvid::UI {

class CharacterEntry : public DataUIBinding<Player::CharacterData> {
public:
    /// Shows nothing: the toggle's own picture is set in the scene.
    void Refresh() override {}
};

}  // namespace corvid::UI
