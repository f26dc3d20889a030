#pragma once
// The scenes of the game: assets/scenes/<name>.json, read by TreeLoader.
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Scene.h"

namespace rs {

class JsonSceneSource final : public SceneSource {
public:
    bool Prepare(const std::string& name) override;
    void Build(const std::string& name, Scene& scene) override;

private:
    std::map<std::string, nlohmann::json> _prepared;
};

}  // namespace rs
