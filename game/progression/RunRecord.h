#pragma once
// One finished run as the codex's history shows it: what the player took into the battle, how long it lasted,
// what it scored and what ended it. Names are asset paths ("characters/wick", "guns/pistol", "runes/...") and the
// cause is an enemy kind's text key ("enemy_chaser"), so the history reads in whatever language is chosen later.
#include <cstdint>
#include <string>
#include <vector>

namespace corvid {

struct RunRecord {
    /// The character's asset path; empty when the battle was started without a choice.
    std::string character;
    /// The gun's asset path; empty for the battle's own gun.
    std::string gun;
    /// The runes carried, sword tree first.
    std::vector<std::string> runes;
    /// Seconds survived (whole seconds).
    std::int32_t seconds = 0;
    std::int32_t score = 0;
    std::int32_t kills = 0;
    /// The level reached.
    std::int32_t level = 1;
    /// The time limit was reached.
    bool survived = false;
    /// The kind of enemy that dealt the last blow ("enemy_chaser"); empty when the player survived or nothing
    /// is known.
    std::string cause;

    bool operator==(const RunRecord&) const = default;
};

}  // namespace corvid
