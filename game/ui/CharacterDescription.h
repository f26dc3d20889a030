#pragma once
// The character menu's description area: portrait, name, starting hit points and description.
#include "engine/core/Ref.h"
#include "game/player/CharacterData.h"
#include "game/ui/DataUIBinding.h"

namespace rs {
class Image;
class Text;
}  // namespace rs

namespace corvid::UI {

class CharacterDescription : public DataUIBinding<Player::CharacterData> {
public:
    rs::Ref<rs::Image> portrait;
    rs::Ref<rs::Text> nameTMP;
    rs::Ref<rs::Text> healthTMP;
    rs::Ref<rs::Text> descriptionTMP;

    void Refresh() override;
};

}  // namespace corvid::UI
