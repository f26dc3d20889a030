#pragma once
// A loaded scene: a name and the entities that belong to it. Loading a scene replaces the current one; entities
// marked to be kept across loads move to the runtime's lasting scene.
#include <string>
#include <vector>

namespace rs {

class Entity;

class Scene {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    const std::string& name() const { return _name; }
    /// Whether the scene is one the game loaded (false for the lasting and template holders).
    bool isLoaded() const { return _loaded; }
    /// The scene's top-level entities in creation order.
    std::vector<Entity*> GetRootEntities() const;
    /// The same list, not copied (for walks that must not allocate; it changes when roots come and go).
    const std::vector<Entity*>& rootEntities() const { return _roots; }
    /// A top-level entity by name, or a path "Player/Gun/Muzzle" from one; nullptr when there is none.
    Entity* Find(std::string_view path) const;

private:
    friend class Runtime;
    friend class Entity;
    std::string _name;
    bool _loaded = false;
    std::vector<Entity*> _roots;
};

/// Fills a new scene with its entities. The game's data loader reads assets/scenes/<name>.json; tests may
/// register scenes built in code.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    /// The heavy part (reading and checking files), done a frame ahead when loading asynchronously.
    /// Returns false when there is no scene of that name.
    virtual bool Prepare(const std::string& name) = 0;
    /// Creates the scene's entities in `scene` (through Runtime::BeginConstruction and FinishConstruction).
    virtual void Build(const std::string& name, Scene& scene) = 0;
};

}  // namespace rs
