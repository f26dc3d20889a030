/*
 * Builds a UiSprite from an atlas sprite the first time its name is asked for, and hands out the
 * same pointer afterwards. The cache is shared by the whole process and belongs to one render
 * system at a time. Find empties it when the current system differs, which ends the life of the
 * pointers given out before.
 */
#include "engine/ui/UiSpriteLibrary.h"

#include <map>
#include <memory>
#include <string>

#include "engine/render/RenderSystem.h"

namespace rs {

namespace {
struct Library {
    const RenderSystem* owner = nullptr;
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, std::unique_ptr<UiSprite>, std::less<>> sprites;
};
Library& library() {
    static Library l;
    return l;
}
}  // namespace

bool UiSpriteLibrary::Available() { return RenderSystem::Current() != nullptr; }

bool UiSpriteLibrary::Has(std::string_view name) {
    RenderSystem* render = RenderSystem::Current();
    return render && render->HasSprite(name);
}

const UiSprite* UiSpriteLibrary::Find(std::string_view name) {
    RenderSystem* render = RenderSystem::Current();
    if (!render) return nullptr;
    Library& lib = library();
    if (lib.owner != render) {
        lib.sprites.clear();
        lib.owner = render;
    }
    if (auto it = lib.sprites.find(name); it != lib.sprites.end()) return it->second.get();
    const Sprite* sprite = render->atlas().Find(name);
    // Failures are not stored, so a later call for the same name looks again.
    if (!sprite) return nullptr;
    SDL_Texture* texture = render->texture(sprite->textures[static_cast<int>(Material::Normal)]);
    if (!texture) return nullptr;
    auto made = std::make_unique<UiSprite>();
    made->texture = texture;
    made->source = {sprite->x, sprite->y, sprite->w, sprite->h};
    made->borderLeft = sprite->sliceLeft;
    made->borderRight = sprite->sliceRight;
    made->borderTop = sprite->sliceTop;
    made->borderBottom = sprite->sliceBottom;
    // Unlike the normal texture, a null here does not stop the sprite from being made.
    made->lockedTexture = render->texture(sprite->textures[static_cast<int>(Material::Locked)]);
    const UiSprite* out = made.get();
    lib.sprites.emplace(std::string(name), std::move(made));
    return out;
}

void UiSpriteLibrary::RefreshTextures() {
    RenderSystem* render = RenderSystem::Current();
    Library& lib = library();
    // Sprites made for another render system are left for the next Find to drop.
    if (!render || lib.owner != render) return;
    for (auto& [name, made] : lib.sprites) {
        const Sprite* sprite = render->atlas().Find(name);
        if (!sprite) continue;
        // Written into the existing object, so pointers held by images stay valid.
        made->texture = render->texture(sprite->textures[static_cast<int>(Material::Normal)]);
        made->lockedTexture = render->texture(sprite->textures[static_cast<int>(Material::Locked)]);
    }
}

void UiSpriteLibrary::Clear() {
    library().sprites.clear();
    library().owner = nullptr;
}

}  // namespace rs
