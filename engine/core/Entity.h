#pragma once
// An entity of a scene: a name, a tag, an active switch, a place in the hierarchy, a transform and components.
// Entities are made by the runtime (Runtime::CreateEntity, Instantiate, scene and template loading) and
// destroyed with Destroy at the end of the frame.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rs {

class Entity;
class Runtime;
class Scene;

/// Position, rotation about the depth axis (degrees, counter-clockwise) and scale, relative to the parent.
class Transform {
public:
    explicit Transform(Entity& owner) : _owner(&owner) {}

    Vec3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p) {
        _localPosition = p;
        ++_version;
        MarkWorldStale();
    }
    float localRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees) {
        _localRotation = degrees;
        ++_version;
        MarkWorldStale();
    }
    Vec3 localScale() const { return _localScale; }
    void SetLocalScale(Vec3 s) {
        _localScale = s;
        ++_version;
        MarkWorldStale();
    }

    /// World position.
    Vec3 position() const;
    void SetPosition(Vec3 world);
    /// World rotation in degrees (the sum of the rotations up the hierarchy).
    float rotation() const;
    void SetRotation(float worldDegrees);
    /// World scale (the product of the scales up the hierarchy).
    Vec3 lossyScale() const;

    /// The entity's local x and y axes in world space (unit length).
    Vec2 right() const { return Rotate({1, 0}, rotation()); }
    Vec2 up() const { return Rotate({0, 1}, rotation()); }

    /// World position, rotation and scale together, the same values as position(), rotation() and lossyScale()
    /// (drawing asks for all three every frame).
    struct WorldPose {
        Vec3 position;
        float rotation;
        Vec3 scale;
    };
    WorldPose worldPose() const;

    /// Whether world values are kept between reads (on by default). A kept value is dropped the moment this
    /// transform, or any transform above it, changes or is moved under another parent, and the values read are
    /// the same to the last bit either way. Benchmarks switch it off to measure what it saves.
    static inline bool keepWorldPose = true;

    /// Maps a point from this entity's local space to world space, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Entity& entity() const { return *_owner; }
    Entity* parent() const;
    /// Counts every change of this transform's own values (not of its parents'); physics uses it to notice moves.
    std::uint32_t version() const { return _version; }

private:
    friend class Entity;
    friend class Runtime;

    /// Drops the kept world values of this transform and of every transform below it. A stale transform's
    /// descendants are all stale (a pose is only kept once its parent's is), so the walk stops at stale ones.
    /// Each transform lists its children whose poses are kept, and the walk follows only those: an entity with
    /// thousands of children (the pool's copies, the player's gathered drops) moves without looking at each.
    void MarkWorldStale() {
        if (!_worldStale) MarkSubtreeStale();
    }
    void MarkSubtreeStale();
    /// Marks every kept child (and theirs) stale and empties the list.
    void DropKeptChildren();
    /// Leaves the parent's list of kept children (the pose is about to go stale, or the parent to change).
    void LeaveParentsList();
    /// The kept world values, worked out again first when stale.
    const WorldPose& KeptPose() const;
    /// The world values worked out from the local ones up the hierarchy.
    WorldPose WalkPose() const;

    Entity* _owner;
    Vec3 _localPosition{};
    float _localRotation = 0;
    Vec3 _localScale{1, 1, 1};
    std::uint32_t _version = 0;
    mutable bool _worldStale = true;
    mutable WorldPose _world{};
    // The children whose poses are kept, linked through their own fields: a transform with a parent is on its
    // parent's list exactly while its pose is kept.
    mutable Transform* _keptFirst = nullptr;
    mutable Transform* _keptNext = nullptr;
    mutable Transform* _keptPrev = nullptr;
};

/// Told the moment an entity's activeInHierarchy changes, before any of its callbacks run (so it always agrees
/// with activeInHierarchy()). One per entity at most; the object pool keeps its free copies this way.
class ActivationWatcher {
public:
    /// `slot` is the number the watcher was attached with.
    virtual void ActiveInHierarchyChanged(std::uint32_t slot, bool active) = 0;

protected:
    ~ActivationWatcher() = default;
};

class Entity : public Object {
public:
    ~Entity() override;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    /// Whether the tag contains `fragment` anywhere ("Enemy" matches "ChampionEnemy").
    bool TagContains(std::string_view fragment) const { return _tag.find(fragment) != std::string::npos; }
    /// Physics layer (0..31).
    int layer() const { return _layer; }
    void SetLayer(int layer) {
        if (layer == _layer) return;
        _layer = layer;
        ++s_layerChanges;
    }
    /// Counts the layer changes of every entity, so that systems keeping a copy of layers know when to look again.
    static std::uint64_t layerChanges() { return s_layerChanges; }

    bool activeSelf() const { return _activeSelf; }
    /// Active itself and every ancestor active.
    bool activeInHierarchy() const { return _activeInHierarchy; }
    /// Tells `watcher` (nullptr: nobody) of every later change of activeInHierarchy, with `slot`. Copies of the
    /// entity are not watched.
    void SetActivationWatcher(ActivationWatcher* watcher, std::uint32_t slot = 0) {
        _watcher = watcher;
        _watchSlot = slot;
    }
    /// Activation runs Awake (first time) and OnEnable on the components of the newly active part of the tree;
    /// deactivation runs OnDisable and stops their routines.
    void SetActive(bool active);

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    Entity* parent() const { return _parent; }
    const std::vector<Entity*>& children() const { return _children; }
    /// Makes room for `count` children, so that parenting that many later allocates nothing (an entity that
    /// pooled copies are parented under while in use).
    void ReserveChildren(std::size_t count) { _children.reserve(count); }
    /// Moves the entity under another parent (nullptr: the scene's top level), keeping its world position,
    /// rotation and scale when `worldPositionStays`.
    void SetParent(Entity* parent, bool worldPositionStays = true);
    /// A descendant by a path of child names, "Gun/Muzzle"; nullptr when there is none.
    Entity* Find(std::string_view path) const;
    /// The path from the top of the tree, "Player/Gun/Muzzle".
    std::string Path() const;

    Scene* scene() const { return _scene; }
    /// Whether this entity belongs to a loaded template (templates never run).
    bool isTemplate() const { return _isTemplate; }
    /// False while a loader is still filling the entity in; callbacks start when it is finished.
    bool isLive() const { return _live; }

    /// Adds a component of type T. On a live, active entity Awake and OnEnable run at once; Start later.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c), ComponentTypeOf<T>());
        return raw;
    }
    /// Adds a component made elsewhere (by the registry) with its type record.
    Component* AttachComponent(std::unique_ptr<Component> component, const ComponentType& type);

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    /// The first component that is a T (T or derived), or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (c->_destroyRequested) continue;
            if (T* t = As<T>(*c)) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : _components) {
            if (c->_destroyRequested) continue;
            if (T* t = As<T>(*c)) out.push_back(t);
        }
    }
    /// This entity first, then its ancestors; inactive entities are skipped unless `includeInactive`.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Entity* e = this; e; e = e->_parent) {
            if (!includeInactive && !e->_activeInHierarchy && !e->_isTemplate) continue;
            if (T* t = e->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    /// This entity first, then its descendants depth-first; inactive ones skipped unless `includeInactive`.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy && !_isTemplate) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Entity* child : _children) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy && !_isTemplate) return;
        GetComponents<T>(out);
        for (Entity* child : _children) child->GetComponentsInChildren<T>(out, includeInactive);
    }

    /// `c` as a T, or nullptr. Whether its type is a T is asked of the language once per pair of types and then
    /// read from the type record: component look-ups run in the hottest loops, and a failed dynamic cast compares
    /// type names.
    template <class T>
    static T* As(Component& c) {
        if constexpr (std::is_base_of_v<T, Component>) {
            return &c;  // every component is a Component
        } else {
            const ComponentType* type = c._type;
            if (!type) return dynamic_cast<T*>(&c);
            const std::size_t id = LookupId<T>();
            if (id >= type->isA.size()) type->isA.resize(id + 1, 0);
            std::int8_t& known = type->isA[id];
            if (known == 0) known = dynamic_cast<T*>(&c) != nullptr ? 1 : -1;
            if (known < 0) return nullptr;
            if constexpr (std::is_base_of_v<Component, T>) {
                return static_cast<T*>(&c);
            } else {
                return dynamic_cast<T*>(&c);  // an interface beside Component
            }
        }
    }
    /// Whether a component waits for its destruction at the end of the frame (look-ups no longer find it).
    static bool IsBeingDestroyed(const Component& c);

private:
    friend class Runtime;
    friend class Transform;
    friend class Component;
    friend class Scene;
    Entity(Runtime& runtime, std::string name);

    Runtime* _runtime;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    inline static std::uint64_t s_layerChanges = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _live = false;
    bool _isTemplate = false;
    bool _destroyRequested = false;
    bool _dying = false;  // being torn down now: activity changes no longer run callbacks
    ActivationWatcher* _watcher = nullptr;
    std::uint32_t _watchSlot = 0;
    Transform _transform;
    Entity* _parent = nullptr;
    std::vector<Entity*> _children;
    std::vector<std::unique_ptr<Component>> _components;
    Scene* _scene = nullptr;
    std::uint32_t _storageSlot = 0;
};

inline Entity* Transform::parent() const { return _owner->parent(); }
inline bool Entity::IsBeingDestroyed(const Component& c) { return c._destroyRequested; }
inline Transform& Component::transform() const { return _entity->transform(); }

template <class T>
T* Component::GetComponent() const {
    return _entity->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _entity->GetComponentInParent<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _entity->GetComponentInChildren<T>(includeInactive);
}

}  // namespace rs
