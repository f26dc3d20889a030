#pragma once
// Shared by the render tests: a test world with an offscreen render system (no display needed), a camera,
// and a tiny atlas made on the fly in a temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/TestWorld.h"

namespace rs::testing {

/// A temporary folder removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

/// Writes a small test atlas into `folder`: page atlas_0.png (80x16) with the 16x16 sprites "test/red",
/// "test/green", "test/blue", "test/white" and "test/dot" (a soft white disc), and page atlas_1.png (16x16) with
/// "test/yellow". Every sprite is one world unit square with a centred pivot. Returns the index path.
std::filesystem::path WriteTestAtlas(const std::filesystem::path& folder);

/// A world of 320x180 pixels seen by a camera at the origin with size 4.5 (20 pixels per unit), drawn offscreen,
/// with the test atlas loaded.
class RenderFixture : public ::testing::Test {
protected:
    explicit RenderFixture(RenderMode mode = RenderMode::Offscreen);

    /// An entity with a sprite renderer at `position`.
    SpriteRenderer* AddSprite(const std::string& sprite, Vec2 position, int layer = 0, int order = 0);

    TempFolder folder;
    TestWorld world;
    RenderSystem render;
    Camera* camera = nullptr;
};

/// Channels within 0.02 of each other.
::testing::AssertionResult ColorNear(Color actual, Color expected);

}  // namespace rs::testing
