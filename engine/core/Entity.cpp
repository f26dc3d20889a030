#include "engine/core/Entity.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Runtime.h"

namespace rs {

// --- Transform ---

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 scaled = Vec3::Scale(local, _localScale);
    Vec2 turned = Rotate(scaled.xy(), _localRotation);
    Vec3 inParent{turned.x + _localPosition.x, turned.y + _localPosition.y, scaled.z + _localPosition.z};
    const Entity* p = _owner->parent();
    return p ? p->transform().TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Entity* p = _owner->parent();
    Vec3 inParent = p ? p->transform().InverseTransformPoint(world) : world;
    Vec3 d = inParent - _localPosition;
    Vec2 turned = Rotate(d.xy(), -_localRotation);
    auto div = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
    return {div(turned.x, _localScale.x), div(turned.y, _localScale.y), div(d.z, _localScale.z)};
}

// A top-level transform's world values are its local ones: read at once, kept or not (most moving entities, the
// crowd and the bullets, are top level).
Vec3 Transform::position() const {
    const Entity* p = _owner->parent();
    if (!p) return _localPosition;
    if (keepWorldPose) return KeptPose().position;
    return p->transform().TransformPoint(_localPosition);
}

void Transform::SetPosition(Vec3 world) {
    const Entity* p = _owner->parent();
    SetLocalPosition(p ? p->transform().InverseTransformPoint(world) : world);
}

float Transform::rotation() const {
    const Entity* p = _owner->parent();
    if (!p) return _localRotation;
    if (keepWorldPose) return KeptPose().rotation;
    return p->transform().rotation() + _localRotation;
}

void Transform::SetRotation(float worldDegrees) {
    const Entity* p = _owner->parent();
    SetLocalRotation(p ? worldDegrees - p->transform().rotation() : worldDegrees);
}

Transform::WorldPose Transform::worldPose() const {
    if (!_owner->parent()) return {_localPosition, _localRotation, _localScale};
    return keepWorldPose ? KeptPose() : WalkPose();
}

Vec3 Transform::lossyScale() const {
    const Entity* p = _owner->parent();
    if (!p) return _localScale;
    if (keepWorldPose) return KeptPose().scale;
    return Vec3::Scale(p->transform().lossyScale(), _localScale);
}

void Transform::MarkSubtreeStale() {
    if (!_worldStale) {
        LeaveParentsList();
        _worldStale = true;
    }
    DropKeptChildren();
}

void Transform::DropKeptChildren() {
    for (Transform* child = _keptFirst; child;) {
        Transform* next = child->_keptNext;
        child->_keptNext = child->_keptPrev = nullptr;
        child->_worldStale = true;
        child->DropKeptChildren();
        child = next;
    }
    _keptFirst = nullptr;
}

void Transform::LeaveParentsList() {
    const Entity* p = _owner->parent();
    if (!p) return;
    const Transform& above = p->transform();
    if (_keptPrev) {
        _keptPrev->_keptNext = _keptNext;
    } else if (above._keptFirst == this) {
        above._keptFirst = _keptNext;
    }
    if (_keptNext) _keptNext->_keptPrev = _keptPrev;
    _keptNext = _keptPrev = nullptr;
}

const Transform::WorldPose& Transform::KeptPose() const {
    if (!_worldStale) return _world;
    const Entity* p = _owner->parent();
    if (!p) {
        _world = {_localPosition, _localRotation, _localScale};
    } else {
        // The parent's pose is kept first, so a kept pose always has kept ones above it. Rotation and scale fold
        // onto the parent's as rotation() and lossyScale() do; the position is mapped up the chain the way
        // TransformPoint maps it, the same steps in the same order.
        const WorldPose& above = p->transform().KeptPose();
        Vec3 point = _localPosition;
        for (const Entity* a = p; a; a = a->parent()) {
            const Transform& t = a->transform();
            const Vec3 scaled = Vec3::Scale(point, t._localScale);
            const Vec2 turned = Rotate(scaled.xy(), t._localRotation);
            point = {turned.x + t._localPosition.x, turned.y + t._localPosition.y, scaled.z + t._localPosition.z};
        }
        _world = {point, above.rotation + _localRotation, Vec3::Scale(above.scale, _localScale)};
        const Transform& up = p->transform();
        _keptPrev = nullptr;
        _keptNext = up._keptFirst;
        if (_keptNext) _keptNext->_keptPrev = const_cast<Transform*>(this);
        up._keptFirst = const_cast<Transform*>(this);
    }
    _worldStale = false;
    return _world;
}

Transform::WorldPose Transform::WalkPose() const {
    // The chain from this transform up to the root; the folds below repeat the steps of the one-value
    // functions in the same order, so the results are the same to the last bit.
    constexpr int kMaxDepth = 32;
    const Transform* chain[kMaxDepth];
    int depth = 0;
    for (const Transform* t = this; t; t = t->_owner->parent() ? &t->_owner->parent()->transform() : nullptr) {
        if (depth == kMaxDepth) return {position(), rotation(), lossyScale()};
        chain[depth++] = t;
    }
    Vec3 point = _localPosition;
    for (int i = 1; i < depth; ++i) {
        const Transform& a = *chain[i];
        const Vec3 scaled = Vec3::Scale(point, a._localScale);
        const Vec2 turned = Rotate(scaled.xy(), a._localRotation);
        point = {turned.x + a._localPosition.x, turned.y + a._localPosition.y, scaled.z + a._localPosition.z};
    }
    float rotation = chain[depth - 1]->_localRotation;
    Vec3 scale = chain[depth - 1]->_localScale;
    for (int i = depth - 2; i >= 0; --i) {
        rotation = rotation + chain[i]->_localRotation;
        scale = Vec3::Scale(scale, chain[i]->_localScale);
    }
    return {point, rotation, scale};
}

// --- Entity ---

Entity::Entity(Runtime& runtime, std::string name) : _runtime(&runtime), _name(std::move(name)), _transform(*this) {}

Entity::~Entity() = default;

void Entity::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    if (!_live || _dying) return;
    const bool parentActive = !_parent || _parent->_activeInHierarchy;
    const bool now = active && parentActive;
    if (now == _activeInHierarchy) return;
    if (now) {
        _runtime->Activate(*this);
    } else {
        _runtime->Deactivate(*this);
    }
}

namespace {
// Takes `e` out of a list of siblings, keeping their order. Looked for from both ends at once and stopped at the
// one occurrence: the pool's entity holds thousands of copies, those made at load in front and those that came
// back from use (an effect handed out and given back) behind them, where they were last put.
void RemoveOnce(std::vector<Entity*>& siblings, const Entity* e) {
    for (std::size_t front = 0, back = siblings.size(); front < back;) {
        if (siblings[front] == e) {
            siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(front));
            return;
        }
        if (siblings[--back] == e) {
            siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(back));
            return;
        }
        ++front;
    }
}
}  // namespace

void Entity::SetParent(Entity* parent, bool worldPositionStays) {
    if (parent == _parent || parent == this) return;
    for (Entity* p = parent; p; p = p->_parent) {
        if (p == this) return;  // cannot move under its own descendant
    }
    const Vec3 worldPos = _transform.position();
    const float worldRot = _transform.rotation();
    const Vec3 worldScale = _transform.lossyScale();
    const bool wasActive = _activeInHierarchy;
    _transform.MarkWorldStale();  // leaves the old parent's list of kept poses

    if (_parent) {
        RemoveOnce(_parent->_children, this);
    } else if (_scene) {
        RemoveOnce(_scene->_roots, this);
    }
    _parent = parent;
    _transform.MarkSubtreeStale();
    if (parent) {
        parent->_children.push_back(this);
        if (_scene != parent->_scene) {
            // The whole subtree moves to the parent's scene (e.g. under an entity kept across loads).
            struct Move {
                static void To(Entity& e, Scene* s) {
                    e._scene = s;
                    for (Entity* child : e._children) To(*child, s);
                }
            };
            Move::To(*this, parent->_scene);
        }
    } else if (_scene) {
        _scene->_roots.push_back(this);
    }

    if (worldPositionStays) {
        _transform.SetPosition(worldPos);
        _transform.SetRotation(worldRot);
        const Vec3 parentScale = parent ? parent->transform().lossyScale() : Vec3::One();
        auto div = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
        _transform.SetLocalScale(
            {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y), div(worldScale.z, parentScale.z)});
    }

    if (!_live) return;
    const bool now = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    if (now && !wasActive) {
        _runtime->Activate(*this);
    } else if (!now && wasActive) {
        _runtime->Deactivate(*this);
    }
}

Entity* Entity::Find(std::string_view path) const {
    const Entity* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Entity* next = nullptr;
        for (const Entity* child : at->_children) {
            if (child->_name == part && !child->_destroyRequested) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Entity*>(at);
}

std::string Entity::Path() const {
    std::string path = _name;
    for (const Entity* p = _parent; p; p = p->_parent) path = p->_name + "/" + path;
    return path;
}

Component* Entity::AttachComponent(std::unique_ptr<Component> component, const ComponentType& type) {
    Component* raw = component.get();
    raw->_entity = this;
    raw->_type = &type;
    _components.push_back(std::move(component));
    _runtime->OnComponentAttached(*raw);
    return raw;
}

// --- Scene ---

std::vector<Entity*> Scene::GetRootEntities() const { return _roots; }

Entity* Scene::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (Entity* root : _roots) {
        if (root->name() != first) continue;
        if (slash == std::string_view::npos) return root;
        if (Entity* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace rs
