#pragma once
// The component runtime: owns every entity, runs the frame in its fixed order and keeps the runtime's promises
// (callback order, deferred destruction, routines, time scale). One runtime exists at a time; the application
// and the test harness make it.
//
// Frame order: scene load requested last frame → input → start calls → fixed steps (0..n, each: fixed updates,
// physics step with its contact callbacks) → start calls → frame updates → routines → tweens → late updates →
// destruction of what was destroyed this frame → render.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CoroutineScheduler.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace rs {

/// An engine service hooked into the frame (input, physics, tweens, render). Hooks run in registration order.
class EngineSystem {
public:
    /// A system that goes away before the runtime leaves the runtime's frame.
    virtual ~EngineSystem();
    virtual void OnInput() {}
    /// One physics step of Time::fixedDeltaTime, after the fixed updates; contact callbacks are raised here.
    virtual void OnPhysicsStep(float /*seconds*/) {}
    virtual void OnTweens() {}
    virtual void OnRender() {}
    /// Called before a scene's entities are destroyed by a scene change.
    virtual void OnSceneUnloading(Scene& /*scene*/) {}
    /// Called when the application loses the player's attention (false) or gets it back (true); see
    /// Runtime::SetFocused.
    virtual void OnFocusChanged(bool /*focused*/) {}
};

/// Progress of an asynchronous scene load: 0 until the files are read, 0.9 when prepared, 1 when done.
struct AsyncLoad {
    std::string sceneName;
    float progress = 0;
    bool isDone = false;
    /// When false, the load stops at 0.9 until it is set.
    bool allowSceneActivation = true;
};

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// The runtime of the process; only valid while one exists.
    static Runtime& Current();
    static bool Exists();

    // --- frame ---
    /// Runs one frame of `realSeconds` (clamped to Time::kMaximumDeltaTime).
    void Tick(float realSeconds);
    void AddSystem(EngineSystem& system);
    void RemoveSystem(EngineSystem& system);

    // --- entities ---
    /// A live entity at the top of the active scene (or under `parent`), active, with no components.
    Entity* CreateEntity(std::string name, Entity* parent = nullptr);
    /// An entity that is being filled in by a loader: its components get no callbacks until FinishConstruction
    /// runs on its root. `scene` nullptr: the active scene.
    Entity* BeginConstruction(std::string name, Entity* parent = nullptr, Scene* scene = nullptr);
    /// Makes the tree under `root` live: Awake and OnEnable run for its active part, in tree order.
    void FinishConstruction(Entity& root);
    /// A deep copy of `source` and its descendants in the active scene (or under `parent`): same names, tags,
    /// transforms, active states and field values; references into the copied tree point at the copy. The copy
    /// starts in the source's active state.
    Entity* Instantiate(const Entity& source, Entity* parent = nullptr);
    Entity* Instantiate(const Entity& source, Vec3 position, float rotation, Entity* parent = nullptr);
    /// The copy Instantiate makes, before it comes alive: for loaders that finish a tree themselves. `scene`
    /// may be the template holder, which makes the copy a template.
    Entity* CopyTree(const Entity& source, Entity* parent, Scene* scene);
    /// Destroys an entity (with its descendants) or a component at the end of the frame.
    void Destroy(Object* object);
    /// Keeps a top-level entity across scene loads.
    void DontDestroyOnLoad(Entity& entity);
    /// The holder scene of loaded templates; its entities never run.
    Scene& templateScene() { return *_templates; }
    /// Creates a template root: an entity that never runs and whose copies are made with Instantiate.
    Entity* BeginTemplate(std::string name, Entity* parent = nullptr);

    // --- scenes ---
    Scene* activeScene() const { return _active.get(); }
    Scene& lastingScene() { return *_lasting; }
    const Scene& lastingScene() const { return *_lasting; }
    void SetSceneSource(SceneSource* source) { _source = source; }
    /// Replaces the current scene at the start of the next frame.
    void LoadScene(std::string name);
    /// Loads over the next frames, reporting progress; replaces the current scene when done.
    std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string name);
    /// Replaces the current scene now (start-up and tests).
    bool LoadSceneNow(const std::string& name);
    /// Raised after a scene replaced another: (old, new). The old scene is already empty.
    Event<Scene*, Scene*> activeSceneChanged;

    // --- application ---
    void Quit() { _quitRequested = true; }
    bool quitRequested() const { return _quitRequested; }
    /// Raised once when the application is about to quit.
    Event<> quitting;
    void RaiseQuitting();
    /// Whether the application has the player's attention: its window has the focus and is not minimised, and
    /// the app is in the foreground. True until the platform layer says otherwise.
    bool focused() const { return _focused; }
    /// Told by the platform layer when the window loses or regains the focus, is minimised or restored, or
    /// the app goes to or returns from the background. On a change, every system's OnFocusChanged runs, then
    /// focusChanged is raised; a repeat of the same value does nothing.
    void SetFocused(bool focused);
    Event<bool> focusChanged;

    /// Scaled seconds gathered towards the next fixed step (a replayed run starts from the recorded value).
    float fixedAccumulator() const { return _fixedAccumulator; }
    void SetFixedAccumulator(float seconds) { _fixedAccumulator = seconds; }

    CoroutineScheduler& coroutines() { return _coroutines; }
    std::size_t entityCount() const { return _entityCount; }

private:
    friend class Entity;
    friend class Component;
    struct CallbackList {
        std::vector<Component*> items;
        bool hasGaps = false;
    };
    enum ListIndex { kUpdateList = 0, kFixedList = 1, kLateList = 2 };

    Entity* NewEntity(std::string name, Entity* parent, Scene* scene);
    void Activate(Entity& e);
    void Deactivate(Entity& e);
    void EnableInWorld(Component& c);
    void DisableInWorld(Component& c);
    void Wake(Component& c);
    void AddToList(Component& c, ListIndex list);
    void RemoveFromList(Component& c, ListIndex list);
    void RunList(ListIndex list, std::uint16_t bit);
    void FlushStarts();
    void ProcessDestroyQueue();
    void DestroyNow(Entity& e);
    void DestroyComponentNow(Component& c);
    void FreeEntity(Entity& e);
    void ApplySceneLoad(const std::string& name);
    void UnloadScene(Scene& scene);
    void OnComponentAttached(Component& c);

    std::vector<std::unique_ptr<Entity>> _entities;  // indexed by Entity::_storageSlot; null slots are free
    std::vector<std::uint32_t> _freeEntitySlots;
    std::size_t _entityCount = 0;
    std::unique_ptr<Scene> _active;
    std::unique_ptr<Scene> _lasting;
    std::unique_ptr<Scene> _templates;
    CallbackList _lists[3];
    std::vector<Component*> _startQueue;
    std::vector<ObjectId> _destroyQueue;
    std::vector<ObjectId> _destroyBatch;
    CoroutineScheduler _coroutines;
    std::vector<EngineSystem*> _systems;
    SceneSource* _source = nullptr;
    std::string _pendingScene;
    std::shared_ptr<AsyncLoad> _async;
    bool _asyncPrepared = false;
    float _fixedAccumulator = 0;
    bool _quitRequested = false;
    bool _quittingRaised = false;
    bool _focused = true;
};

/// Shorthands for game code.
inline void Destroy(Object* object) { Runtime::Current().Destroy(object); }
inline Entity* Instantiate(const Entity& source, Entity* parent = nullptr) {
    return Runtime::Current().Instantiate(source, parent);
}
inline Entity* Instantiate(const Entity& source, Vec3 position, float rotation, Entity* parent = nullptr) {
    return Runtime::Current().Instantiate(source, position, rotation, parent);
}

}  // namespace rs
