/*
 * Carries entities and components through their life, from creation and waking to frame callbacks,
 * scene changes and destruction. Tick sets the order of a frame: scene loads, input, starts, fixed
 * steps, updates, coroutines, tweens, late updates, queued destruction, then rendering. Copied
 * trees, and those begun with BeginConstruction, stay dormant until FinishConstruction marks them
 * live and activates them. Callbacks may change the very lists being walked, so entries are nulled
 * rather than erased during a pass, and loops use indices.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace rs {
namespace {
Runtime* g_current = nullptr;
// Bounds the catch-up after a long frame: when one more step than this is due, the remaining time
// is dropped instead of making the next frame longer still.
constexpr int kMaxFixedStepsPerFrame = 64;
// Bounds a chain of OnDestroy calls that keep queuing more objects; what is left stays in the
// queue for the next frame.
constexpr int kMaxDestroyRounds = 64;

class IdMapper final : public RefVisitor {
public:
    explicit IdMapper(const std::vector<std::pair<ObjectId, ObjectId>>& map) : _map(map) {}
    // An id that is not in the map is left alone, so a copied component's reference to something
    // outside the copied tree still names the original target.
    void Visit(ObjectId& id) override {
        for (const auto& [from, to] : _map) {
            if (from == id) {
                id = to;
                return;
            }
        }
    }

private:
    // Held by reference: the map must outlive the mapper.
    const std::vector<std::pair<ObjectId, ObjectId>>& _map;
};
}  // namespace

// Takes the system off the runtime's list so that no later frame calls a destroyed object. A
// system may also outlive the runtime, and then there is nothing to leave.
EngineSystem::~EngineSystem() {
    if (g_current) g_current->RemoveSystem(*this);
}

Runtime::Runtime()
    : _active(std::make_unique<Scene>("")),
      _lasting(std::make_unique<Scene>("DontDestroyOnLoad")),
      _templates(std::make_unique<Scene>("Templates")) {
    assert(!g_current && "only one runtime at a time");
    g_current = this;
    Time::Reset();
}

Runtime::~Runtime() {
    UnloadScene(*_active);
    UnloadScene(*_lasting);
    // Templates never ran: free them without callbacks.
    for (Entity* root : std::vector<Entity*>(_templates->_roots)) FreeEntity(*root);
    // Cleared after the teardown, because callbacks run by it may still ask for Current().
    g_current = nullptr;
}

Runtime& Runtime::Current() {
    assert(g_current && "no runtime");
    return *g_current;
}

bool Runtime::Exists() { return g_current != nullptr; }

void Runtime::AddSystem(EngineSystem& system) {
    // Systems are called in the order they were added; adding one twice has no effect, so its
    // hooks run once per pass.
    if (std::find(_systems.begin(), _systems.end(), &system) == _systems.end()) _systems.push_back(&system);
}

void Runtime::RemoveSystem(EngineSystem& system) { std::erase(_systems, &system); }

// --- frame ---

void Runtime::Tick(float realSeconds) {
    if (!_pendingScene.empty()) {
        // The name is taken out and cleared before loading, so a LoadScene call made by a callback
        // during the load is kept for the next Tick.
        std::string name = std::move(_pendingScene);
        _pendingScene.clear();
        LoadSceneNow(name);
    }
    if (_async && !_async->isDone) {
        // An asynchronous load spans at least two ticks: one prepares the scene and reports 0.9,
        // and a later one swaps it in once activation is allowed. A failed preparation also sets
        // isDone, so isDone alone does not mean the scene was loaded.
        if (!_asyncPrepared) {
            _asyncPrepared = true;
            if (_source && _source->Prepare(_async->sceneName)) {
                _async->progress = 0.9f;
            } else {
                Log::Error("Scene \"" + _async->sceneName + "\" could not be loaded.");
                _async->isDone = true;
                _async.reset();
            }
        } else if (_async->allowSceneActivation) {
            auto load = _async;
            ApplySceneLoad(load->sceneName);  // prepared a frame ago
            load->progress = 1;
            load->isDone = true;
            _async.reset();
        }
    }

    const float scaled = FrameClock::BeginFrame(realSeconds);
    for (EngineSystem* s : _systems) s->OnInput();
    // Start runs here before the first FixedUpdate. The second flush, after the fixed steps,
    // serves components enabled during them, before Update.
    FlushStarts();

    _fixedAccumulator += scaled;
    int steps = 0;
    // Runs as many whole steps as the saved time covers and carries the rest over. With a step of
    // 0.02, a frame of 0.05 runs two and leaves 0.01. The small margin keeps a sum that rounding
    // left just short of a step from waiting another frame.
    while (_fixedAccumulator + 1e-7f >= Time::kFixedDeltaTime) {
        if (++steps > kMaxFixedStepsPerFrame) {
            _fixedAccumulator = 0;
            break;
        }
        FrameClock::BeginFixedStep();
        RunList(kFixedList, kCallbackFixedUpdate);
        for (EngineSystem* s : _systems) s->OnPhysicsStep(Time::kFixedDeltaTime);
        FrameClock::EndFixedStep();
        _fixedAccumulator -= Time::kFixedDeltaTime;
    }
    // The margin above can let a step through slightly early and leave a tiny negative remainder.
    if (_fixedAccumulator < 0) _fixedAccumulator = 0;

    FlushStarts();
    RunList(kUpdateList, kCallbackUpdate);
    _coroutines.ResumeAll();
    for (EngineSystem* s : _systems) s->OnTweens();
    RunList(kLateList, kCallbackLateUpdate);
    // Destruction waits until the frame's callbacks are over, so objects queued by them stay valid
    // till here, yet it precedes rendering.
    ProcessDestroyQueue();
    for (EngineSystem* s : _systems) s->OnRender();
}

void Runtime::RunList(ListIndex list, std::uint16_t bit) {
    CallbackList& l = _lists[list];
    // The count is fixed up front: components listed by a callback during this pass are first
    // called in the next one.
    const std::size_t count = l.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = l.items[i];
        if (!c || !c->_started) continue;
        // The type's mask is read again at each call; if it no longer has this callback, the
        // component leaves the list and costs nothing in later passes.
        if ((c->_type->callbacks & bit) == 0) {
            RemoveFromList(*c, list);
            continue;
        }
        switch (list) {
            case kUpdateList: c->Update(); break;
            case kFixedList: c->FixedUpdate(); break;
            case kLateList: c->LateUpdate(); break;
        }
    }
    // Gaps are closed only after the walk, when no index is in use. [A, null, C] becomes [A, C]
    // and C's stored slot goes from 2 to 1; a stale slot would make RemoveFromList null another
    // component's entry.
    if (l.hasGaps) {
        std::size_t out = 0;
        for (Component* c : l.items) {
            if (!c) continue;
            c->_listSlot[list] = static_cast<std::int32_t>(out);
            l.items[out++] = c;
        }
        l.items.resize(out);
        l.hasGaps = false;
    }
}

void Runtime::AddToList(Component& c, ListIndex list) {
    // A slot of zero or more means the component is already listed, so it can never be called
    // twice in a pass.
    if (c._listSlot[list] >= 0) return;
    c._listSlot[list] = static_cast<std::int32_t>(_lists[list].items.size());
    _lists[list].items.push_back(&c);
}

void Runtime::RemoveFromList(Component& c, ListIndex list) {
    const std::int32_t slot = c._listSlot[list];
    if (slot < 0) return;
    // Nulling rather than erasing keeps the other components' stored slots right and lets a
    // component be removed while RunList is walking.
    _lists[list].items[static_cast<std::size_t>(slot)] = nullptr;
    _lists[list].hasGaps = true;
    c._listSlot[list] = -1;
}

void Runtime::FlushStarts() {
    // Starts may enable more components; those queue up for the next flush.
    std::size_t i = 0;
    while (i < _startQueue.size()) {
        // The size is read again after each batch, so components queued by a Start are started
        // within this same call, after the batch that queued them.
        const std::size_t end = _startQueue.size();
        for (; i < end; ++i) {
            Component* c = _startQueue[i];
            if (!c) continue;
            // Cleared even when the component is disabled and will not start now; enabling it
            // later can then queue it again.
            c->_startQueued = false;
            if (!c->_started && c->_enabledInWorld) {
                // Set before the call, so that being disabled and enabled again inside Start does
                // not queue a second one.
                c->_started = true;
                c->Start();
            }
        }
    }
    _startQueue.clear();
}

// --- activation ---

namespace {
void SetHierarchyFlags(Entity& e, bool active, void (*set)(Entity&, bool)) {
    set(e, active);
    for (Entity* child : e.children()) {
        // A child switched off on its own stops the descent: its subtree stays inactive whatever
        // happens above it.
        if (child->activeSelf()) SetHierarchyFlags(*child, active, set);
    }
}
}  // namespace

void Runtime::Activate(Entity& root) {
    // Flags are set for the tree before callbacks run, so an Awake that looks at another entity
    // here already finds it active. The walk then goes parent before child, with Awake and
    // OnEnable of one component before the next.
    SetHierarchyFlags(root, true, [](Entity& e, bool v) {
        if (e._activeInHierarchy == v) return;
        e._activeInHierarchy = v;
        if (e._watcher) e._watcher->ActiveInHierarchyChanged(e._watchSlot, v);
    });
    struct Walker {
        Runtime& rt;
        void Run(Entity& e) {
            // The size is read on each turn because a callback may attach more components, which
            // would invalidate iterators.
            for (std::size_t i = 0; i < e._components.size(); ++i) {
                if (!e._activeInHierarchy) return;  // a callback deactivated it
                Component& c = *e._components[i];
                if (c._destroyRequested) continue;
                // Waking does not depend on the component being enabled; only OnEnable does. The
                // conditions are read again afterwards since Awake may have changed them.
                if (!c._awoken) rt.Wake(c);
                if (c._enabled && !c._enabledInWorld && e._activeInHierarchy) rt.EnableInWorld(c);
            }
            for (std::size_t i = 0; i < e._children.size(); ++i) {
                if (!e._activeInHierarchy) return;
                Entity* child = e._children[i];
                if (child->_activeInHierarchy) Run(*child);
            }
        }
    } walker{*this};
    walker.Run(root);
}

void Runtime::Deactivate(Entity& root) {
    SetHierarchyFlags(root, false, [](Entity& e, bool v) {
        if (e._activeInHierarchy == v) return;
        e._activeInHierarchy = v;
        if (e._watcher) e._watcher->ActiveInHierarchyChanged(e._watchSlot, v);
    });
    struct Walker {
        Runtime& rt;
        void Run(Entity& e) {
            if (e._activeInHierarchy) return;  // a callback activated it again
            for (std::size_t i = 0; i < e._components.size(); ++i) {
                Component& c = *e._components[i];
                // Coroutines end with deactivation even on a component that was not enabled.
                rt._coroutines.StopAll(c);
                if (c._enabledInWorld && !e._activeInHierarchy) rt.DisableInWorld(c);
            }
            for (std::size_t i = 0; i < e._children.size(); ++i) {
                Entity* child = e._children[i];
                // The hierarchy flags are already cleared, so _activeSelf is what tells which
                // children the flag pass reached.
                if (child->_activeSelf) Run(*child);
            }
        }
    } walker{*this};
    walker.Run(root);
}

void Runtime::Wake(Component& c) {
    // Set first, so an activation triggered from within Awake does not wake the component again.
    c._awoken = true;
    c.Awake();
}

void Runtime::EnableInWorld(Component& c) {
    c._enabledInWorld = true;
    // The component is listed and queued before OnEnable, so if OnEnable disables it again,
    // DisableInWorld finds the entries to remove.
    const std::uint16_t cb = c._type->callbacks;
    if (cb & kCallbackUpdate) AddToList(c, kUpdateList);
    if (cb & kCallbackFixedUpdate) AddToList(c, kFixedList);
    if (cb & kCallbackLateUpdate) AddToList(c, kLateList);
    if (!c._started && !c._startQueued) {
        c._startQueued = true;
        _startQueue.push_back(&c);
    }
    c.OnEnable();
}

void Runtime::DisableInWorld(Component& c) {
    c._enabledInWorld = false;
    RemoveFromList(c, kUpdateList);
    RemoveFromList(c, kFixedList);
    RemoveFromList(c, kLateList);
    c.OnDisable();
}

void Runtime::OnComponentAttached(Component& c) {
    Entity& e = *c._entity;
    // On an entity still under construction or inactive, waking is left to the later Activate; on
    // a dying one it never happens.
    if (!e._live || !e._activeInHierarchy || e._dying) return;
    Wake(c);
    if (c._enabled && !c._enabledInWorld && e._activeInHierarchy && !c._destroyRequested) EnableInWorld(c);
}

// --- creation ---

Entity* Runtime::NewEntity(std::string name, Entity* parent, Scene* scene) {
    std::uint32_t slot;
    if (!_freeEntitySlots.empty()) {
        slot = _freeEntitySlots.back();
        _freeEntitySlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(_entities.size());
        _entities.emplace_back();
    }
    // The storage slot owns the entity; the parent's child list and the scene's root list hold
    // plain pointers and must be cleaned before the slot is reset.
    _entities[slot].reset(new Entity(*this, std::move(name)));
    Entity* e = _entities[slot].get();
    e->_storageSlot = slot;
    ++_entityCount;
    if (parent) {
        e->_parent = parent;
        // A child takes its scene and template mark from the parent; the scene argument counts
        // only for a root.
        e->_scene = parent->_scene;
        e->_isTemplate = parent->_isTemplate;
        parent->_children.push_back(e);
    } else {
        e->_scene = scene ? scene : _active.get();
        e->_isTemplate = e->_scene == _templates.get();
        e->_scene->_roots.push_back(e);
    }
    return e;
}

Entity* Runtime::CreateEntity(std::string name, Entity* parent) {
    Entity* e = NewEntity(std::move(name), parent, nullptr);
    // Unlike the Begin functions, this makes the entity live at once, unless it belongs to a
    // template; components are then woken as they are attached.
    e->_live = !e->_isTemplate;
    e->_activeInHierarchy = e->_live && (!parent || parent->_activeInHierarchy);
    return e;
}

Entity* Runtime::BeginConstruction(std::string name, Entity* parent, Scene* scene) {
    return NewEntity(std::move(name), parent, scene);
}

Entity* Runtime::BeginTemplate(std::string name, Entity* parent) {
    return NewEntity(std::move(name), parent, parent ? nullptr : _templates.get());
}

void Runtime::FinishConstruction(Entity& root) {
    if (root._isTemplate) return;
    struct Live {
        static void Set(Entity& e) {
            e._live = true;
            for (Entity* child : e._children) Set(*child);
        }
    };
    // The tree is marked live before any callback, because OnComponentAttached ignores entities
    // that are not, and an Awake may attach components further down.
    Live::Set(root);
    const bool parentActive = !root._parent || root._parent->_activeInHierarchy;
    if (root._activeSelf && parentActive) Activate(root);
}

Entity* Runtime::Instantiate(const Entity& source, Entity* parent) {
    return Instantiate(source, source.transform().localPosition(), source.transform().localRotation(), parent);
}

Entity* Runtime::Instantiate(const Entity& source, Vec3 position, float rotation, Entity* parent) {
    Entity* copy = CopyTree(source, parent, nullptr);
    // The given pose is local under a parent and in world terms without one. It is set before
    // FinishConstruction so that Awake already sees it.
    if (parent) {
        copy->_transform.SetLocalPosition(position);
        copy->_transform.SetLocalRotation(rotation);
    } else {
        copy->_transform.SetPosition(position);
        copy->_transform.SetRotation(rotation);
    }
    FinishConstruction(*copy);
    return copy;
}

Entity* Runtime::CopyTree(const Entity& source, Entity* parent, Scene* scene) {
    std::vector<std::pair<ObjectId, ObjectId>> map;
    std::vector<Component*> copies;
    struct Cloner {
        Runtime& rt;
        std::vector<std::pair<ObjectId, ObjectId>>& map;
        std::vector<Component*>& copies;
        Entity* Clone(const Entity& src, Entity* parent, Scene* scene) {
            Entity* e = rt.NewEntity(src._name, parent, scene);
            e->_tag = src._tag;
            e->_layer = src._layer;
            e->_activeSelf = src._activeSelf;
            e->_transform.SetLocalPosition(src._transform.localPosition());
            e->_transform.SetLocalRotation(src._transform.localRotation());
            e->_transform.SetLocalScale(src._transform.localScale());
            map.emplace_back(src.id(), e->id());
            for (const auto& c : src._components) {
                if (c->_destroyRequested) continue;
                if (!c->_type->clone) {
                    Log::Error("The component " + c->_type->name + " on \"" + src.Path() +
                               "\" cannot be copied; the copy goes without it.");
                    continue;
                }
                std::unique_ptr<Component> copy = c->_type->clone(*c);
                map.emplace_back(c->id(), copy->id());
                copies.push_back(copy.get());
                e->AttachComponent(std::move(copy), *c->_type);
            }
            for (const Entity* child : src._children) {
                if (!child->_destroyRequested) Clone(*child, e, nullptr);
            }
            return e;
        }
    } cloner{*this, map, copies};

    // References are moved over only after the tree has been cloned, since a component may refer
    // to an entity that is copied later. One that pointed at the source's child then points at the
    // copy's child.
    Entity* copy = cloner.Clone(source, parent, parent ? nullptr : (scene ? scene : _active.get()));
    IdMapper mapper(map);
    for (Component* c : copies) {
        if (c->_type->visitRefs) c->_type->visitRefs(*c, mapper);
    }
    return copy;
}

void Runtime::DontDestroyOnLoad(Entity& entity) {
    if (entity._parent) {
        Log::Warning("Only a top-level entity can be kept across scene loads: \"" + entity.Path() + "\".");
        return;
    }
    if (entity._scene == _lasting.get() || !entity._scene) return;
    // The entity leaves its old scene's roots, so unloading that scene no longer reaches it, and
    // its descendants get the new scene too.
    std::erase(entity._scene->_roots, &entity);
    struct Move {
        static void To(Entity& e, Scene* s) {
            e._scene = s;
            for (Entity* child : e._children) To(*child, s);
        }
    };
    Move::To(entity, _lasting.get());
    _lasting->_roots.push_back(&entity);
}

// --- destruction ---

void Runtime::Destroy(Object* object) {
    if (!object) return;
    if (auto* e = dynamic_cast<Entity*>(object)) {
        if (e->_destroyRequested) return;
        // Only marks and queues; the flag makes a repeated request do nothing.
        e->_destroyRequested = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->_destroyRequested) return;
        c->_destroyRequested = true;
    }
    // The id is queued rather than the pointer: if an earlier entry frees this object along with
    // its parent, Find returns null and the entry is skipped.
    _destroyQueue.push_back(object->id());
}

void Runtime::ProcessDestroyQueue() {
    for (int round = 0; round < kMaxDestroyRounds && !_destroyQueue.empty(); ++round) {
        _destroyBatch.swap(_destroyQueue);  // OnDestroy may destroy more; those go to the next round
        for (ObjectId id : _destroyBatch) {
            Object* o = Object::Find(id);
            if (!o) continue;
            if (auto* e = dynamic_cast<Entity*>(o)) {
                DestroyNow(*e);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DestroyComponentNow(*c);
            }
        }
        _destroyBatch.clear();
    }
}

void Runtime::DestroyNow(Entity& e) {
    e._destroyRequested = true;
    // From here on nothing in the tree comes alive again: a teardown callback that re-activates a part of it
    // would register it with a service that then outlives it.
    struct Dying {
        static void Mark(Entity& x) {
            x._dying = true;
            for (Entity* child : x._children) Mark(*child);
        }
    };
    Dying::Mark(e);
    // OnDisable runs across the tree first, then OnDestroy, and memory is freed last, so these
    // callbacks can still reach other parts of the tree.
    if (e._live && e._activeInHierarchy) Deactivate(e);
    struct Finals {
        Runtime& rt;
        void Run(Entity& x) {
            x._destroyRequested = true;
            for (std::size_t i = 0; i < x._components.size(); ++i) {
                Component& c = *x._components[i];
                rt._coroutines.StopAll(c);
                if (c._startQueued) {
                    std::replace(rt._startQueue.begin(), rt._startQueue.end(), &c, static_cast<Component*>(nullptr));
                    c._startQueued = false;
                }
                // A component that never woke gets no OnDestroy, and clearing the flag first keeps
                // the call from happening twice.
                if (c._awoken) {
                    c._awoken = false;
                    c.OnDestroy();
                }
            }
            for (std::size_t i = 0; i < x._children.size(); ++i) Run(*x._children[i]);
        }
    } finals{*this};
    finals.Run(e);
    if (e._parent) {
        e._transform.MarkWorldStale();  // off the parent's list of kept poses before it goes
        std::erase(e._parent->_children, &e);
        e._parent = nullptr;
    } else if (e._scene) {
        std::erase(e._scene->_roots, &e);
    }
    FreeEntity(e);
}

void Runtime::FreeEntity(Entity& e) {
    // Children first; the list is taken so nothing re-enters it.
    std::vector<Entity*> children;
    children.swap(e._children);
    for (Entity* child : children) {
        child->_parent = nullptr;
        FreeEntity(*child);
    }
    if (!e._parent && e._scene) std::erase(e._scene->_roots, &e);
    for (auto& c : e._components) {
        RemoveFromList(*c, kUpdateList);
        RemoveFromList(*c, kFixedList);
        RemoveFromList(*c, kLateList);
        if (c->_startQueued)
            std::replace(_startQueue.begin(), _startQueue.end(), c.get(), static_cast<Component*>(nullptr));
    }
    // Read before the reset, which destroys the entity and its components and leaves e dangling.
    const std::uint32_t slot = e._storageSlot;
    _entities[slot].reset();
    _freeEntitySlots.push_back(slot);
    --_entityCount;
}

void Runtime::DestroyComponentNow(Component& c) {
    Entity& e = *c._entity;
    if (c._enabledInWorld) DisableInWorld(c);
    _coroutines.StopAll(c);
    if (c._startQueued) {
        std::replace(_startQueue.begin(), _startQueue.end(), &c, static_cast<Component*>(nullptr));
        c._startQueued = false;
    }
    if (c._awoken) {
        c._awoken = false;
        c.OnDestroy();
    }
    // No list may keep a pointer to the component once the erase below frees it. Removing it again
    // is harmless, as its slot is then -1.
    RemoveFromList(c, kUpdateList);
    RemoveFromList(c, kFixedList);
    RemoveFromList(c, kLateList);
    auto it = std::find_if(e._components.begin(), e._components.end(),
                           [&c](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    if (it != e._components.end()) e._components.erase(it);
}

// --- scenes ---

void Runtime::UnloadScene(Scene& scene) {
    // Systems hear of the unloading while the entities still exist. The loop after it takes the
    // first root each time, because callbacks may change the list.
    for (EngineSystem* s : _systems) s->OnSceneUnloading(scene);
    while (!scene._roots.empty()) DestroyNow(*scene._roots.front());
}

// Takes effect at the start of the next Tick; a second call before then replaces the name.
void Runtime::LoadScene(std::string name) { _pendingScene = std::move(name); }

std::shared_ptr<AsyncLoad> Runtime::LoadSceneAsync(std::string name) {
    auto load = std::make_shared<AsyncLoad>();
    load->sceneName = std::move(name);
    _async = load;
    _asyncPrepared = false;
    return load;
}

bool Runtime::LoadSceneNow(const std::string& name) {
    // Prepared before anything is unloaded, so a failed load leaves the current scene running.
    if (!_source || !_source->Prepare(name)) {
        Log::Error("Scene \"" + name + "\" could not be loaded.");
        return false;
    }
    ApplySceneLoad(name);
    return true;
}

void Runtime::ApplySceneLoad(const std::string& name) {
    if (!_source) {
        Log::Error("Scene \"" + name + "\" could not be loaded: no scene source.");
        return;
    }
    // Held until the function returns, so listeners of activeSceneChanged get a valid old scene,
    // though its entities are already gone.
    std::unique_ptr<Scene> old = std::move(_active);
    UnloadScene(*old);
    _active = std::make_unique<Scene>(name);
    _active->_loaded = true;
    _source->Build(name, *_active);
    activeSceneChanged.Invoke(old.get(), _active.get());
}

void Runtime::SetFocused(bool focused) {
    if (focused == _focused) return;
    _focused = focused;
    const std::vector<EngineSystem*> systems = _systems;  // a hook may add or remove systems
    for (EngineSystem* system : systems) system->OnFocusChanged(focused);
    focusChanged.Invoke(focused);
}

void Runtime::RaiseQuitting() {
    if (_quittingRaised) return;
    _quittingRaised = true;
    quitting.Invoke();
}

}  // namespace rs
