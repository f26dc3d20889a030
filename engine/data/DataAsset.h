#pragma once
// Base of the game's data assets (characters, guns, maps, powerups, sound effects...). A data asset is read once
// per process from assets/data/<path>.json and shared; its JSON object names its concrete type in "type".
#include <string>

namespace rs {

class DataAsset {
public:
    virtual ~DataAsset() = default;
    /// The asset's path under assets/data without the extension ("guns/pistol"); empty for inline assets.
    const std::string& assetPath() const { return _assetPath; }

private:
    friend class Assets;
    std::string _assetPath;
};

}  // namespace rs
