/*
 * Folds the active scene's entity trees, then the clocks and the random digest, into one 64-bit
 * number, so the order of roots, children and fields changes the result as much as their values
 * do.
 */
#include "engine/core/SceneHash.h"

#include <bit>

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace rs {
namespace {

struct Fnv {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    void Byte(unsigned char b) {
        h ^= b;
        h *= 0x100000001b3ULL;
    }
    void U64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) Byte(static_cast<unsigned char>(v >> (8 * i)));
    }
    void F32(float f) { U64(std::bit_cast<std::uint32_t>(f)); }
    void F64(double d) { U64(std::bit_cast<std::uint64_t>(d)); }
    // The closing zero byte marks where a text ends: "ab" then "c" must not feed the same bytes as
    // "a" then "bc".
    void Text(const std::string& s) {
        for (char c : s) Byte(static_cast<unsigned char>(c));
        Byte(0);
    }
};

void AddTree(Fnv& f, const Entity& e) {
    f.Text(e.name());
    f.Byte(e.activeSelf() ? 1 : 0);
    const Transform& t = e.transform();
    const Vec3 p = t.localPosition();
    f.F32(p.x);
    f.F32(p.y);
    f.F32(t.localRotation());
    const Vec3 s = t.localScale();
    f.F32(s.x);
    f.F32(s.y);
    // The child count goes in before the children, so the same entities nested in another shape
    // feed different bytes.
    f.U64(e.children().size());
    for (const Entity* child : e.children()) AddTree(f, *child);
}

void AddScene(Fnv& f, const Scene* scene) {
    if (!scene) return;
    f.Text(scene->name());
    const std::vector<Entity*>& roots = scene->rootEntities();
    f.U64(roots.size());
    for (const Entity* root : roots) AddTree(f, *root);
}

}  // namespace

std::uint64_t SceneHash::Of(const Runtime& runtime) {
    Fnv f;
    AddScene(f, runtime.activeScene());
    // Inside a fixed step Time::time() gives the fixed clock, so digests are only comparable when
    // taken at the same point of the frame.
    f.F64(Time::time());
    f.F64(Time::fixedTime());
    f.F32(Time::timeScale());
    f.U64(Time::frameCount());
    f.U64(Random::StateDigest());
    return f.h;
}

}  // namespace rs
