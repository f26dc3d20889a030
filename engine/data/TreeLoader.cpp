/*
 * Builds entity trees from JSON in two passes. Builder first creates the entities and components
 * and queues each component with its JSON; ReadAll then fills in the component fields. The split
 * lets a "#Path" reference name an entity that appears later in the file. BuildScene finishes the
 * construction of its roots after both passes, while BuildTemplate returns its root without that
 * step. The queue points into the document, so the document must stay alive and unchanged until
 * ReadAll is done.
 */
#include "engine/data/TreeLoader.h"

#include <cstdint>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Assets.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/LoadContext.h"
#include "engine/data/Reflect.h"

namespace rs {
namespace {

// Entities are scene-bindable too: {"target": "#Menu", "method": "SetActive", "arg": false}.
const Reflect<Entity> kEntityType = Reflect<Entity>("Entity").Method("SetActive", &Entity::SetActive);

// The first pass. It sets the entity's own values at once but leaves component fields in the
// pending list for ReadAll.
class Builder {
public:
    Builder(Runtime& rt, LoadContext& ctx, Scene* scene, bool templates)
        : _rt(rt), _ctx(ctx), _scene(scene), _templates(templates) {}

    // Checks shape and depth before anything is created, so a rejected entity leaves nothing
    // behind and the caller gets nullptr.
    Entity* BuildEntity(const nlohmann::json& j, Entity* parent) {
        if (!j.is_object()) {
            _ctx.Expected("an entity (an object)", j);
            return nullptr;
        }
        // The root is checked at depth 0, so exactly kMaxDepth levels are accepted and the next
        // one is refused.
        if (_depth >= TreeLoader::kMaxDepth) {
            _ctx.Error("entities nested more than " + std::to_string(TreeLoader::kMaxDepth) +
                       " deep; this one and its children are left out");
            return nullptr;
        }
        ++_depth;
        Entity* e = BuildEntityHere(j, parent);
        --_depth;
        return e;
    }

private:
    // Starts from a copy of the named template or from a new entity, then applies the keys in `j`
    // on top. A template that is malformed or can't be found is reported and replaced by a new
    // entity, so the other keys and the children still load.
    Entity* BuildEntityHere(const nlohmann::json& j, Entity* parent) {
        Entity* e = nullptr;
        bool copied = false;
        if (auto t = j.find("template"); t != j.end()) {
            LoadContext::Scope scope(_ctx, "template");
            if (!t->is_string() || !t->get<std::string>().starts_with("asset:")) {
                _ctx.Expected("\"asset:<template path>\"", *t);
            } else if (Object* o = _ctx.ResolveObject(t->get<std::string>())) {
                // The cast holds because ResolveObject returns a template's root Entity, or
                // nullptr, for every "asset:" reference. The target scene is passed just for a
                // copy without a parent.
                e = _rt.CopyTree(*static_cast<Entity*>(o), parent, parent ? nullptr : TargetScene());
                copied = true;
            }
        }
        if (!e) {
            std::string name = "Entity";
            // The name is needed at creation. One that isn't a string falls back to "Entity" here
            // and is reported later by ReadEntityFields.
            if (auto n = j.find("name"); n != j.end() && n->is_string()) name = n->get<std::string>();
            e = _templates ? _rt.BeginTemplate(name, parent) : _rt.BeginConstruction(name, parent, _scene);
        }
        ReadEntityFields(j, *e, copied);
        return e;
    }

    // A component waiting for its fields. The pointer is stored as a copy because the context
    // moves on before ReadAll uses it.
    struct Pending {
        Component* component;
        const nlohmann::json* json;
        std::string pointer;
    };

    Scene* TargetScene() { return _templates ? &_rt.templateScene() : _scene; }

    // Applies the keys that are present and leaves the rest as they were, which is how a copied
    // entity keeps its template's values. nlohmann::json iterates an object in sorted key order,
    // so the order written in the file has no effect.
    void ReadEntityFields(const nlohmann::json& j, Entity& e, bool copied) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            const nlohmann::json& v = it.value();
            LoadContext::Scope scope(_ctx, key);
            // The template was handled before this loop, and keys starting with "$" are skipped
            // without a warning.
            if (key == "template" || key.starts_with("$")) continue;
            if (key == "name") {
                if (v.is_string()) e.SetName(v.get<std::string>());
                else _ctx.Expected("a string", v);
            } else if (key == "tag") {
                if (v.is_string()) e.SetTag(v.get<std::string>());
                else _ctx.Expected("a string", v);
            } else if (key == "layer") {
                // Checked as 64 bits before narrowing; read straight into an int, 4294967299 could
                // wrap to 3 and pass as a valid layer.
                if (v.is_number_integer() && v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() < 32) {
                    e.SetLayer(v.get<int>());
                } else {
                    _ctx.Expected("a layer number from 0 to 31", v);
                }
            } else if (key == "active") {
                if (v.is_boolean()) e.SetActive(v.get<bool>());
                else _ctx.Expected("true or false", v);
            } else if (key == "position") {
                // Reading into the current value lets a part that the codec doesn't write stay as
                // it was.
                Vec3 p = e.transform().localPosition();
                FieldCodec<Vec3>::Read(v, p, _ctx);
                e.transform().SetLocalPosition(p);
            } else if (key == "rotation") {
                float r = e.transform().localRotation();
                FieldCodec<float>::Read(v, r, _ctx);
                e.transform().SetLocalRotation(r);
            } else if (key == "scale") {
                Vec3 s = e.transform().localScale();
                if (v.is_number()) {
                    float k = s.x;
                    FieldCodec<float>::Read(v, k, _ctx);
                    // A single number scales x and y alike and sets z to 1: 2 gives {2, 2, 1}.
                    s = {k, k, 1};
                } else {
                    FieldCodec<Vec3>::Read(v, s, _ctx);
                }
                // Two elements give x and y; z is then forced to 1, even if a copied template had
                // another z.
                if (v.is_array() && v.size() == 2) s.z = 1;
                e.transform().SetLocalScale(s);
            } else if (key == "components") {
                if (!v.is_array()) {
                    _ctx.Expected("a list of components", v);
                    continue;
                }
                for (std::size_t i = 0; i < v.size(); ++i) {
                    LoadContext::Scope item(_ctx, i);
                    AddComponent(v[i], e, copied);
                }
            } else if (key == "children") {
                if (!v.is_array()) {
                    _ctx.Expected("a list of entities", v);
                    continue;
                }
                for (std::size_t i = 0; i < v.size(); ++i) {
                    LoadContext::Scope item(_ctx, i);
                    // A child is built as a new entity even under a copied parent; it isn't
                    // matched by name with a child from the template. A rejected child is skipped
                    // and its siblings still load.
                    BuildEntity(v[i], &e);
                }
            } else {
                _ctx.Warning("unknown entity key \"" + key + "\" (ignored)");
            }
        }
    }

    // Finds or attaches the component that one list entry describes, then queues the entry. An
    // entry without a usable type is reported and dropped, and the rest of the list goes on.
    void AddComponent(const nlohmann::json& j, Entity& e, bool copied) {
        if (!j.is_object()) return _ctx.Expected("a component (an object with a \"type\")", j);
        auto t = j.find("type");
        if (t == j.end() || !t->is_string()) {
            LoadContext::Scope scope(_ctx, "type");
            // A missing type is passed as a null value, which the message shows as "nothing".
            return _ctx.Expected("the name of a component type", t == j.end() ? nlohmann::json() : *t);
        }
        const std::string typeName = t->get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type || type->kind != TypeKind::Component || !type->component || !type->component->create) {
            LoadContext::Scope scope(_ctx, "type");
            return _ctx.Error("unknown component type \"" + typeName + "\"");
        }
        Component* target = nullptr;
        // On a copied entity an entry adjusts the first component of exactly that type, and
        // attaches one if there is none. A derived type doesn't match, since the TypeInfo pointers
        // must be equal. Two entries of one type therefore both apply to the same component.
        if (copied) {
            for (const auto& c : e.components()) {
                const TypeInfo* ct = TypeRegistry::Of(*c);
                if (ct == type) {
                    target = c.get();
                    break;
                }
            }
        }
        if (!target) target = e.AttachComponent(type->component->create(), *type->component);
        if (auto en = j.find("enabled"); en != j.end()) {
            LoadContext::Scope scope(_ctx, "enabled");
            if (en->is_boolean()) target->SetEnabled(en->get<bool>());
            else _ctx.Expected("true or false", *en);
        }
        // Stores the address of the entry inside the document, not a copy.
        _pending.push_back({target, &j, _ctx.pointer()});
    }

    Runtime& _rt;
    LoadContext& _ctx;
    Scene* _scene;
    bool _templates;
    int _depth = 0;
    std::vector<Pending> _pending;

public:
    std::vector<Pending>& pending() { return _pending; }
};

// Reads the fields of every component made, now that the whole tree exists; messages point at the place in
// the file where each component was written.
void ReadAll(Builder& b, const std::string& file, Scene* scene, Entity* templateRoot) {
    LoadContext ctx(file);
    ctx.SetScene(scene);
    ctx.SetTemplateRoot(templateRoot);
    for (auto& p : b.pending()) {
        ctx.SetPointer(p.pointer);
        const TypeInfo* type = TypeRegistry::Of(*p.component);
        // fromComponent yields the address of the concrete type, which the field readers cast back
        // from void*. A plain Component pointer could differ from it when the type has several
        // bases.
        if (type && type->fromComponent)
            detail::ReadStructFields(type->fromComponent(p.component), *type, *p.json, ctx);
    }
}

}  // namespace

// Rejects a document that isn't an object before creating anything. Bad entries inside "entities"
// are reported and left out one by one.
void TreeLoader::BuildScene(const nlohmann::json& document, const std::string& file, Scene& scene) {
    Runtime& rt = Runtime::Current();
    LoadContext ctx(file);
    ctx.SetScene(&scene);
    if (!document.is_object()) {
        ctx.Expected("a scene (an object with \"entities\")", document);
        return;
    }
    Builder builder(rt, ctx, &scene, false);
    std::vector<Entity*> roots;
    if (auto list = document.find("entities"); list != document.end()) {
        LoadContext::Scope scope(ctx, "entities");
        if (!list->is_array()) {
            ctx.Expected("a list of entities", *list);
        } else {
            for (std::size_t i = 0; i < list->size(); ++i) {
                LoadContext::Scope item(ctx, i);
                if (Entity* e = builder.BuildEntity((*list)[i], nullptr)) roots.push_back(e);
            }
        }
    }
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (it.key() != "entities" && !it.key().starts_with("$")) {
            LoadContext::Scope scope(ctx, it.key());
            ctx.Warning("unknown scene key \"" + it.key() + "\" (ignored)");
        }
    }
    // Must follow the loop over all the roots, because a reference may lead from one root to
    // another, and precede FinishConstruction, so that components have their values by then.
    ReadAll(builder, file, &scene, nullptr);
    for (Entity* root : roots) {
        if (Object::IsAlive(root->id())) rt.FinishConstruction(*root);
    }
}

// The document is the root entity itself, with no "entities" list around it. References resolve
// from that root, so "#" names the root. Returns nullptr if the root is rejected; errors further
// down are logged and the tree is still returned.
Entity* TreeLoader::BuildTemplate(const nlohmann::json& document, const std::string& file) {
    Runtime& rt = Runtime::Current();
    LoadContext ctx(file);
    Builder builder(rt, ctx, nullptr, true);
    Entity* root = builder.BuildEntity(document, nullptr);
    if (!root) return nullptr;
    ReadAll(builder, file, nullptr, root);
    return root;
}

}  // namespace rs
