#pragma once
// Builds entity trees from JSON: the entities of a scene file and the root of a template file.
//
//   scene file:    {"entities": [ entity, ... ]}
//   template file: entity
//   entity:        {"name": "Player", "tag": "Player", "layer": 8, "active": true,
//                   "position": [x, y], "rotation": degrees, "scale": [x, y],
//                   "components": [{"type": "Health", "enabled": true, "<field>": value, ...}],
//                   "children": [ entity, ... ]}
//                  or {"template": "asset:enemies/chaser", ...the same keys, applied on the copy...};
//                  in a copy, "components" entries change the fields of the first component of that type
//                  (one is added when there is none).
// All entities and components are made first and their fields read afterwards, so references may point
// anywhere in the tree: in a scene "#Player/Gun" starts at a top-level entity, in a template "#Gun" starts at
// the root ("#" is the root itself). Scene entities come alive (Awake, OnEnable) once the whole file is read.
#include <nlohmann/json.hpp>
#include <string>

namespace rs {

class Entity;
class Scene;

class TreeLoader {
public:
    /// How deep entities may nest in one file; deeper ones are reported and left out (a file nested thousands
    /// deep would otherwise exhaust the stack of the loader and of every walk over the tree).
    static constexpr int kMaxDepth = 64;

    static void BuildScene(const nlohmann::json& document, const std::string& file, Scene& scene);
    /// nullptr when the file does not hold an entity.
    static Entity* BuildTemplate(const nlohmann::json& document, const std::string& file);
};

}  // namespace rs
