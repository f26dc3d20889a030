/*
 * Reads vectors, colours, data asset pointers, registered structs and event calls from JSON, and
 * keeps the per-process table of enum names. Reading is recursive: ReadStructFields hands each key
 * to its field's read function, which for an inline asset comes back through LoadAssetField to
 * ReadStructFields. Problems go to the LoadContext instead of being thrown, and Scope objects put
 * the key being read into its path while they live. The Visit functions walk the same type
 * descriptions to reach the references held in fields.
 */
#include "engine/data/FieldCodec.h"

#include <cmath>
#include <limits>
#include <map>

#include "engine/data/Assets.h"

namespace rs {
namespace {
struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> values;
};
// Built on the first call, so a registration that runs during static initialisation finds the map
// constructed whatever the order of the source files.
std::map<std::type_index, EnumInfo>& Enums() {
    static std::map<std::type_index, EnumInfo> enums;
    return enums;
}

// A number that a float can hold (1e39 cannot).
bool IsFloat(const nlohmann::json& j) {
    // The type test comes first because get<double>() throws on a value that is not a number.
    return j.is_number() && std::abs(j.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
}

// On false, `out` may be partly overwritten, so callers pass a local copy and assign the field
// only on success. Elements the JSON does not give keep what the caller put there: [4, 5] read
// over (0, 0, 9) gives (4, 5, 9).
bool ReadFloats(const nlohmann::json& j, float* out, std::size_t minCount, std::size_t maxCount, const char* keys) {
    if (j.is_array()) {
        if (j.size() < minCount || j.size() > maxCount) return false;
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!IsFloat(j[i])) return false;
            out[i] = j[i].get<float>();
        }
        return true;
    }
    if (j.is_object()) {
        std::size_t i = 0;
        // Each character of `keys` is a one-letter key, and its position is the index in `out`.
        // `minCount` does not apply to objects: {"y": 2} over (1, 5) gives (1, 2).
        for (const char* k = keys; *k && i < maxCount; ++k, ++i) {
            const std::string key(1, *k);
            // Indexing a const JSON object with a key it lacks is undefined, hence the test first.
            if (j.contains(key)) {
                if (!IsFloat(j[key])) return false;
                out[i] = j[key].get<float>();
            }
        }
        return true;
    }
    return false;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

void EnumRegistry::Register(std::type_index type, std::string typeName,
                            std::vector<std::pair<std::string, int>> values) {
    // Registering the same type again replaces its earlier names.
    Enums()[type] = EnumInfo{std::move(typeName), std::move(values)};
}

bool EnumRegistry::Lookup(std::type_index type, std::string_view name, int& value) {
    auto it = Enums().find(type);
    if (it == Enums().end()) return false;
    for (const auto& [n, v] : it->second.values) {
        if (n == name) {
            value = v;
            return true;
        }
    }
    return false;
}

// Unlike Lookup, which fails for an unregistered enum, this accepts any number for one, as there
// is nothing to check against.
bool EnumRegistry::IsValue(std::type_index type, int value) {
    auto it = Enums().find(type);
    if (it == Enums().end()) return true;
    for (const auto& [n, v] : it->second.values) {
        if (v == value) return true;
    }
    return false;
}

std::string EnumRegistry::Names(std::type_index type) {
    auto it = Enums().find(type);
    if (it == Enums().end()) return "the enum's numbers";
    std::string names;
    // The separator goes in front of each name but the first, so A and B come out as "A", "B" in
    // quotes.
    for (const auto& [n, v] : it->second.values) names += (names.empty() ? "\"" : ", \"") + n + "\"";
    return names;
}

void FieldCodec<Vec2>::Read(const nlohmann::json& j, Vec2& out, LoadContext& ctx) {
    float v[2] = {out.x, out.y};
    if (!ReadFloats(j, v, 2, 2, "xy")) return ctx.Expected("[x, y]", j);
    out = {v[0], v[1]};
}

void FieldCodec<Vec3>::Read(const nlohmann::json& j, Vec3& out, LoadContext& ctx) {
    float v[3] = {out.x, out.y, out.z};
    if (!ReadFloats(j, v, 2, 3, "xyz")) return ctx.Expected("[x, y] or [x, y, z]", j);
    out = {v[0], v[1], v[2]};
}

void FieldCodec<Color>::Read(const nlohmann::json& j, Color& out, LoadContext& ctx) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // Alpha starts at 1 and stays so for the seven-character form, whose loop ends after
            // three channels.
            float ch[4] = {1, 1, 1, 1};
            bool ok = true;
            for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
                const int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
                if (hi < 0 || lo < 0) ok = false;
                // "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.502. A bad digit (-1)
                // still gets computed here, but `ok` keeps the result from being used.
                ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                out = {ch[0], ch[1], ch[2], ch[3]};
                return;
            }
        }
        return ctx.Expected("a colour \"#RRGGBB\" or \"#RRGGBBAA\"", j);
    }
    // A three-element list makes the colour opaque; the field's previous alpha is not kept.
    // Objects are refused before ReadFloats, which would otherwise accept them.
    float v[4] = {out.r, out.g, out.b, 1};
    if (!j.is_array() || !ReadFloats(j, v, 3, 4, "rgba")) return ctx.Expected("[r, g, b] or [r, g, b, a] in 0..1", j);
    out = {v[0], v[1], v[2], v[3]};
}

namespace detail {
namespace {
constexpr int kMaxInlineNesting = 32;
}  // namespace

// Gives the shared asset for an "asset:" string, or builds a new one from an inline object. Every
// nullptr return here has reported an error first, and the pointer codec then leaves its field
// unchanged.
DataAsset* LoadAssetField(const nlohmann::json& value, LoadContext& ctx, const TypeInfo* expected) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if (!text.starts_with("asset:")) {
            ctx.Expected("\"asset:<path>\" or an object with a \"type\"", value);
            return nullptr;
        }
        // Six is the length of "asset:", so "asset:guns/pistol" loads "guns/pistol".
        DataAsset* a = Assets::Load(std::string_view(text).substr(6), expected);
        if (!a) ctx.Error("the asset \"" + text.substr(6) + "\" could not be used");
        return a;
    }
    if (!value.is_object()) {
        ctx.Expected("\"asset:<path>\" or an object with a \"type\"", value);
        return nullptr;
    }
    const auto typeIt = value.find("type");
    if (typeIt == value.end() || !typeIt->is_string()) {
        // Makes the message point at the "type" key; a missing key is reported with a null value
        // in its place.
        LoadContext::Scope scope(ctx, "type");
        ctx.Expected("the name of a data asset type", typeIt == value.end() ? nlohmann::json() : *typeIt);
        return nullptr;
    }
    const TypeInfo* type = TypeRegistry::Find(typeIt->get<std::string>());
    if (!type || type->kind != TypeKind::Asset || !type->createAsset) {
        LoadContext::Scope scope(ctx, "type");
        ctx.Error("unknown data asset type \"" + typeIt->get<std::string>() + "\"");
        return nullptr;
    }
    std::unique_ptr<DataAsset> asset = type->createAsset();
    // isA tests an object, so the asset has to be created before its type can be checked. On this
    // return and the nesting one below, the unique_ptr still owns it and destroys it.
    if (expected && expected->isA && !expected->isA(*asset)) {
        ctx.Error("a " + type->name + " is not a " + expected->name);
        return nullptr;
    }
    // Assets written inside assets (a powerup's prerequisites written out in place) may nest, but not without
    // end: each level is a few calls deeper on the stack.
    static int nesting = 0;
    // `nesting` counts the inline assets whose fields are being read right now. The outermost sees
    // 0 and the 32nd level sees 31, so the 33rd is the first refused.
    if (nesting >= kMaxInlineNesting) {
        ctx.Error("data assets written inside each other more than " + std::to_string(kMaxInlineNesting) +
                  " deep; this one is left out");
        return nullptr;
    }
    // Ownership passes to Assets before the fields are read, so a field that fails to read does
    // not discard the asset: it is returned with the fields that could be read.
    DataAsset* raw = Assets::Adopt(std::move(asset));
    ++nesting;
    ReadStructFields(type->fromAsset(raw), *type, value, ctx);
    --nesting;
    return raw;
}

// Goes through the keys of `value`, not the fields of the type, so a field the JSON leaves out
// keeps its current value. `value` must be an object, since it.key() throws for anything else.
void ReadStructFields(void* object, const TypeInfo& type, const nlohmann::json& value, LoadContext& ctx) {
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string& key = it.key();
        // Keys starting with "$" are skipped without a warning, even if a field has that name.
        if (key.starts_with("$")) continue;
        const TypeInfo* owner = nullptr;
        const FieldInfo* field = type.FindField(key, &owner);
        // "type" names the kind of an asset or component and "enabled" is a component's switch; a plain struct
        // may have fields of those names (a stat change's "type").
        if ((key == "type" || key == "enabled") && !(type.kind == TypeKind::Struct && field)) continue;
        LoadContext::Scope scope(ctx, key);
        if (!field) {
            ctx.Warning("unknown field \"" + key + "\" of " + type.name + " (ignored)");
            continue;
        }
        // The field may be declared by a base type, so the object pointer is first converted to
        // the `owner` that FindField reported.
        field->read(type.CastTo(object, *owner), it.value(), ctx);
    }
}

void VisitStructRefs(void* object, const TypeInfo& type, RefVisitor& v) {
    for (const TypeInfo* t = &type; t; t = t->Base()) {
        // The cast always starts from the full `type`, because `object` points at that type and
        // not at the base reached so far.
        void* at = type.CastTo(object, *t);
        for (const FieldInfo& f : t->fields) {
            if (f.visitRefs) f.visitRefs(at, v);
        }
    }
}

void VisitComponentRefs(Component& c, RefVisitor& v) {
    const TypeInfo* type = TypeRegistry::Of(c);
    if (type && type->fromComponent) VisitStructRefs(type->fromComponent(&c), *type, v);
}

// Returns false when the target or method cannot be used, and the event codec then drops the
// entry. A bad or missing argument does not drop it: the call is kept and call.arg stays as the
// caller passed it.
bool ReadPersistentCall(const nlohmann::json& value, LoadContext& ctx, PersistentCall& call) {
    if (!value.is_object()) {
        ctx.Expected("{\"target\": \"#Path:Type\", \"method\": \"Name\"}", value);
        return false;
    }
    const auto target = value.find("target");
    const auto method = value.find("method");
    if (target == value.end() || !target->is_string()) {
        LoadContext::Scope scope(ctx, "target");
        ctx.Expected("a reference \"#Path:Type\"", target == value.end() ? nlohmann::json() : *target);
        return false;
    }
    if (method == value.end() || !method->is_string()) {
        LoadContext::Scope scope(ctx, "method");
        ctx.Expected("the name of an operation", method == value.end() ? nlohmann::json() : *method);
        return false;
    }
    Object* object;
    {
        LoadContext::Scope scope(ctx, "target");
        object = ctx.ResolveObject(target->get<std::string>());
    }
    if (!object) return false;
    const TypeInfo* type = nullptr;
    // Components are looked up by their concrete type, while an entity uses the type registered
    // for Entity. If neither applies, `type` stays null and the method lookup reports it.
    if (auto* c = dynamic_cast<Component*>(object)) type = TypeRegistry::Of(*c);
    else if (dynamic_cast<Entity*>(object)) type = TypeRegistry::Find(std::type_index(typeid(Entity)));
    const std::string methodName = method->get<std::string>();
    const MethodInfo* m = type ? type->FindMethod(methodName) : nullptr;
    if (!m) {
        LoadContext::Scope scope(ctx, "method");
        ctx.Error("no bindable operation \"" + methodName + "\" on " +
                  (type ? type->name : std::string("that object")));
        return false;
    }
    call.target = Ref<Object>(object);
    call.method = m;
    call.description = target->get<std::string>() + "." + methodName;
    const auto arg = value.find("arg");
    if (arg == value.end()) return true;
    LoadContext::Scope scope(ctx, "arg");
    switch (m->parameter) {
        case ValueKind::None: ctx.Warning(methodName + " takes no argument (ignored)"); break;
        case ValueKind::Bool:
            if (arg->is_boolean()) call.arg = arg->get<bool>();
            else ctx.Expected("true or false", *arg);
            break;
        case ValueKind::Int: {
            int v = 0;
            // WholeNumber alone would also accept 3.0; the integer test in front limits this
            // argument to JSON integers.
            if (arg->is_number_integer() && WholeNumber(*arg, v)) call.arg = v;
            else ctx.Expected(WholeNumberRange<int>(), *arg);
            break;
        }
        case ValueKind::Float:
            if (IsFloat(*arg)) call.arg = arg->get<float>();
            else ctx.Expected("a number", *arg);
            break;
        case ValueKind::String:
            if (arg->is_string()) call.arg = arg->get<std::string>();
            else ctx.Expected("a string", *arg);
            break;
        case ValueKind::Object:
            if (arg->is_string()) {
                // The argument holds the object's id rather than its pointer.
                if (Object* o = ctx.ResolveObject(arg->get<std::string>())) call.arg = o->id();
            } else {
                ctx.Expected("a reference", *arg);
            }
            break;
    }
    return true;
}

}  // namespace detail
}  // namespace rs
