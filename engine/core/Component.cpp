/*
 * Keeps a component's own switch in step with the runtime, drops it from callbacks its type does
 * not override, and passes its timed routines to the runtime's scheduler.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace rs {

// Only the switch is carried over; entity, type, list slots and routine count start from their
// defaults.
Component::Component(const Component& other) : Object(other), _enabled(other._enabled) {}

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The switch is already stored, so a change made before Awake or on an inactive entity is kept
    // without raising any callback here.
    if (!_entity || !_entity->isLive() || !_entity->activeInHierarchy() || !_awoken || _entity->_dying) return;
    Runtime& rt = *_entity->_runtime;
    if (enabled && !_enabledInWorld) {
        rt.EnableInWorld(*this);
    } else if (!enabled && _enabledInWorld) {
        rt.DisableInWorld(*this);
    }
}

// Reached only through the base callbacks below. The bit is cleared for the whole type, but only
// this component leaves the list; others of the type leave when their own base callback runs. An
// override must therefore not call the base version, or it would lose its callback.
void Component::NotOverridden(std::uint16_t bit) {
    const_cast<ComponentType*>(_type)->callbacks &= static_cast<std::uint16_t>(~bit);
    Runtime& rt = *_entity->_runtime;
    if (bit == kCallbackUpdate) rt.RemoveFromList(*this, Runtime::kUpdateList);
    if (bit == kCallbackFixedUpdate) rt.RemoveFromList(*this, Runtime::kFixedList);
    if (bit == kCallbackLateUpdate) rt.RemoveFromList(*this, Runtime::kLateList);
}

void Component::Update() { NotOverridden(kCallbackUpdate); }
void Component::FixedUpdate() { NotOverridden(kCallbackFixedUpdate); }
void Component::LateUpdate() { NotOverridden(kCallbackLateUpdate); }
void Component::OnCollisionEnter2D(const Collision2D&) { NotOverridden(kCallbackCollisionEnter); }
void Component::OnCollisionExit2D(const Collision2D&) { NotOverridden(kCallbackCollisionExit); }
void Component::OnTriggerEnter2D(Collider2D&) { NotOverridden(kCallbackTriggerEnter); }
void Component::OnTriggerExit2D(Collider2D&) { NotOverridden(kCallbackTriggerExit); }

CoroutineHandle Component::StartCoroutine(Coroutine routine) {
    // A disabled component may still start routines. On refusal the routine is destroyed without
    // running a line, because it is created suspended.
    if (!_entity || !_entity->isLive() || !_entity->activeInHierarchy() || _destroyRequested) {
        Log::Warning("A timed routine could not start because the entity \"" +
                     (_entity ? _entity->name() : std::string("?")) + "\" is inactive.");
        return {};
    }
    return _entity->_runtime->coroutines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(CoroutineHandle& handle) {
    // Passing this as owner leaves another component's routine running, though the handle is
    // cleared either way.
    if (handle && _entity) _entity->_runtime->coroutines().Stop(handle, this);
    handle = {};
}

void Component::StopAllCoroutines() {
    if (_entity) _entity->_runtime->coroutines().StopAll(*this);
}

bool Component::IsRunning(CoroutineHandle handle) {
    return Runtime::Exists() && Runtime::Current().coroutines().IsRunning(handle);
}

}  // namespace rs
