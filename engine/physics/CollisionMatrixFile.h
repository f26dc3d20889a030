#pragma once
// The physics layers of the game as data:
//   {"layers": {"0": "Default", "1": "Player", "2": "Enemy", ...},
//    "ignore": [["Player", "PlayerProjectile"], ["Enemy", "Enemy"], ...]}
// Every named pair in "ignore" does not collide (nor overlap as triggers); all other pairs do.
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/physics/CollisionMatrix.h"

namespace rs {

class CollisionMatrixFile {
public:
    /// The matrix in `file`; nothing (with an error naming the file and field) when it cannot be read at all.
    /// Bad entries are reported one by one and skipped.
    static std::optional<CollisionMatrix> Load(const std::filesystem::path& file);
    static std::optional<CollisionMatrix> Parse(const nlohmann::json& document, const std::string& file);
};

}  // namespace rs
