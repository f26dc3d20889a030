/*
 * Takes the queued host messages at each input step and calls the matching operation on an entity.
 * OnInput moves the host's clock first, so a message posted during that step is delivered in the
 * same frame. Deliver checks the texts before it looks anything up, searches the lasting scene
 * before the active one, and hands the message to one component at most; its refusals go through
 * one helper that logs and returns false.
 */
#include "engine/platform/HostMessageDispatch.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/HostBridge.h"

namespace rs {
namespace {

bool IsPlainText(std::string_view s) {
    return std::none_of(s.begin(), s.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative, and UTF-8 text would count
        // as control characters without the cast.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 && c != '\t';  // control characters (and NUL) are never part of a flag or a name
    });
}

Entity* TopLevel(const Scene* scene, std::string_view name) {
    if (!scene) return nullptr;
    for (Entity* root : scene->GetRootEntities()) {
        if (root->name() == name && root->activeInHierarchy()) return root;
    }
    return nullptr;
}

std::string Describe(const HostMessage& m) {
    // Also describes arguments refused for their length, so the log line shows 40 bytes at most.
    std::string arg = m.argument.size() > 40 ? m.argument.substr(0, 40) + "..." : m.argument;
    return "\"" + m.method + "\" (\"" + arg + "\") to \"" + m.target + "\"";
}

}  // namespace

void HostMessageDispatch::OnInput() {
    HostBridge* host = HostBridge::Current();
    if (!host) return;
    host->Advance(Time::unscaledDeltaTime());
    for (const HostMessage& m : host->TakeMessages()) Deliver(m);
}

bool HostMessageDispatch::Deliver(const HostMessage& m) {
    auto drop = [&](const std::string& why) {
        Log::Warning("Host message " + Describe(m) + " dropped: " + why);
        return false;
    };
    if (m.target.empty() || m.method.empty()) return drop("no target or no operation");
    if (m.argument.size() > kMaxArgumentBytes)
        return drop("its argument is longer than " + std::to_string(kMaxArgumentBytes) + " bytes");
    if (!IsPlainText(m.argument) || !IsPlainText(m.method) || !IsPlainText(m.target)) {
        return drop("it holds control characters");
    }
    Entity* target = TopLevel(&_runtime.lastingScene(), m.target);
    if (!target) target = TopLevel(_runtime.activeScene(), m.target);
    if (!target) return drop("no active entity of that name");
    for (const auto& c : target->components()) {
        if (!c->isActiveAndEnabled()) continue;
        const TypeInfo* type = TypeRegistry::Of(*c);
        const MethodInfo* method = type ? type->FindMethod(m.method) : nullptr;
        if (!method) continue;
        if (method->parameter == ValueKind::String) {
            method->invoke(*c, Value{m.argument});
        } else if (method->parameter == ValueKind::None) {
            method->invoke(*c, Value{});
        } else {
            // The first enabled component with the operation decides; a later one whose parameter
            // would fit is not tried.
            return drop("the operation does not take text");
        }
        return true;
    }
    return drop("the entity has no operation of that name");
}

}  // namespace rs
