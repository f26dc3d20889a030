// What a template copy (a pool filling up, Instantiate) carries: every registered field of every registered
// component type, and none of the run-time state the component keeps while it runs.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/RuntimeState.h"
#include "engine/data/LoadContext.h"
#include "engine/data/TypeRegistry.h"
#include "engine/testing/TestWorld.h"

namespace {

// Values read into a field that its probe cannot change by itself (kinds known only to their data reader).
const std::vector<nlohmann::json>& DataSamples() {
    static const std::vector<nlohmann::json> samples = {"probe_key", "#", 3, 0.75, true, false};
    return samples;
}

struct FieldAt {
    const rs::FieldInfo* field;
    const rs::TypeInfo* owner;
};

// The fields of `type`, its own and those of its registered bases.
std::vector<FieldAt> FieldsOf(const rs::TypeInfo& type) {
    std::vector<FieldAt> all;
    for (const rs::TypeInfo* t = &type; t; t = t->Base()) {
        for (const rs::FieldInfo& f : t->fields) all.push_back({&f, t});
    }
    return all;
}

// Sets the field of `object` to a value that differs from the one in `fresh`; false when nothing did.
bool SetToAnotherValue(const FieldAt& at, void* object, const void* fresh) {
    const rs::FieldInfo& f = *at.field;
    if (f.vary && f.vary(object) && f.same && !f.same(object, fresh)) return true;
    for (const nlohmann::json& sample : DataSamples()) {
        rs::LoadContext ctx("probe");
        f.read(object, sample, ctx);
        if (ctx.errorCount() == 0 && f.same && !f.same(object, fresh)) return true;
    }
    return false;
}

TEST(TemplateCopyTest, EveryRegisteredComponentTypeCopiesEveryRegisteredFieldThroughReflection) {
    rs::testing::TestWorld world;
    std::set<std::string> checked;
    for (const rs::TypeInfo* type : rs::TypeRegistry::All()) {
        if (type->kind != rs::TypeKind::Component || !type->component || !type->component->create) continue;
        SCOPED_TRACE(type->name);
        ASSERT_NE(type->component->clone, nullptr) << type->name << " cannot be copied, so no template of it can";
        std::unique_ptr<rs::Component> original = type->component->create();
        std::unique_ptr<rs::Component> fresh = type->component->create();
        void* o = type->fromComponent(original.get());
        void* f = type->fromComponent(fresh.get());
        const std::vector<FieldAt> fields = FieldsOf(*type);
        for (const FieldAt& at : fields) {
            EXPECT_TRUE(SetToAnotherValue(at, type->CastTo(o, *at.owner), type->CastTo(f, *at.owner)))
                << type->name << "." << at.field->name << ": no other value could be set through reflection";
        }
        std::unique_ptr<rs::Component> copy = type->component->clone(*original);
        void* c = type->fromComponent(copy.get());
        for (const FieldAt& at : fields) {
            EXPECT_TRUE(at.field->same(type->CastTo(o, *at.owner), type->CastTo(c, *at.owner)))
                << type->name << "." << at.field->name << " is not carried by a copy";
        }
        checked.insert(type->name);
    }
    // The registry holds the engine's and the game's components alike.
    for (const char* name : {"SpriteRenderer", "CircleCollider2D", "Rigidbody2D", "Text", "Gun", "Health",
                             "TouchJoystick", "HordeSpawner", "BurnSystem"}) {
        EXPECT_TRUE(checked.count(name)) << name << " was not checked";
    }
}

struct Bookkeeping {
    int index = -1;
    std::vector<int> seen;
    float timer = 2.5f;
};

TEST(TemplateCopyTest, RunTimeStateStartsFreshInACopyAndIsKeptOnAssignment) {
    rs::RuntimeState<Bookkeeping> running;
    running.index = 4;
    running.seen = {1, 2};
    running.timer = 0;

    const rs::RuntimeState<Bookkeeping> copy = running;
    EXPECT_EQ(copy.index, -1);
    EXPECT_TRUE(copy.seen.empty());
    EXPECT_EQ(copy.timer, 2.5f);

    rs::RuntimeState<Bookkeeping> other;
    other.index = 9;
    other = running;
    EXPECT_EQ(other.index, 9);
    EXPECT_TRUE(other.seen.empty());
}

}  // namespace
