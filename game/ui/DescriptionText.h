#pragma once
// A powerup's description put into a text through a kept buffer, both given room for the longest description at
// once, so that a longer one later in the night grows nothing (the level-up menu and the chest screen show them).
#include <cstddef>
#include <string>

#include "engine/ui/Text.h"
#include "game/powerups/Powerup.h"

namespace corvid::UI {

inline constexpr std::size_t kDescriptionRoom = 1024;

inline void ShowDescription(rs::Text& text, const PowerupSystem::Powerup& powerup, std::string& kept) {
    if (kept.capacity() < kDescriptionRoom) kept.reserve(kDescriptionRoom);
    if (text.text.capacity() < kDescriptionRoom) text.text.reserve(kDescriptionRoom);
    powerup.DescriptionInto(kept);
    text.AssignText(kept);
}

}  // namespace corvid::UI
