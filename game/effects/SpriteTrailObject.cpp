/*
 * Runs the life of one reusable afterimage. Awake hides the renderer, Initiate stores the time,
 * place and trail and shows the sprite, and Update blends the color until the time is up, then
 * hides the sprite and reports back to the trail. Between runs mbInUse is false and Update returns
 * at once.
 */
#include "game/effects/SpriteTrailObject.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/SpriteTrail.h"

namespace corvid {
namespace {
const rs::Reflect<SpriteTrailObject> kSpriteTrailObject = rs::Reflect<SpriteTrailObject>("SpriteTrailObject")
                                                              .Field("mRenderer", &SpriteTrailObject::mRenderer)
                                                              .Field("mStartColor", &SpriteTrailObject::mStartColor)
                                                              .Field("mEndColor", &SpriteTrailObject::mEndColor);
}  // namespace

void SpriteTrailObject::Awake() {
    // Hidden from creation on, so that no copy ever shows before the trail starts it.
    if (!mRenderer) mRenderer = GetComponent<rs::SpriteRenderer>();
    if (rs::SpriteRenderer* r = mRenderer.get()) r->SetEnabled(false);
}

void SpriteTrailObject::Initiate(float displayTime, const rs::Sprite* sprite, rs::Vec2 position, SpriteTrail* trail) {
    // The same copy is used again and again, so the elapsed time and the color must be reset here
    // along with the new values, or it would start out already faded.
    mbInUse = true;
    mDisplayTime = displayTime;
    mTimeDisplayed = 0;
    mPosition = position;
    mSpawner = trail;
    transform().SetPosition({position, 0});
    if (rs::SpriteRenderer* r = mRenderer.get()) {
        r->sprite = sprite;
        r->color = mStartColor;
        r->SetEnabled(true);
    }
}

void SpriteTrailObject::Update() {
    if (!mbInUse) return;
    // Set again each frame because the copy is a child of the trail and would otherwise be carried
    // along with it.
    transform().SetPosition({mPosition, 0});
    mTimeDisplayed += rs::Time::deltaTime();
    rs::SpriteRenderer* r = mRenderer.get();
    // The blend follows the share of time elapsed: 0.05 s of 0.2 s gives 0.25. The clamp stops a
    // long frame at mEndColor, and a display time of zero counts as fully faded instead of
    // dividing by zero.
    if (r)
        r->color =
            rs::Color::Lerp(mStartColor, mEndColor, mDisplayTime > 0 ? rs::Clamp01(mTimeDisplayed / mDisplayTime) : 1);
    if (mTimeDisplayed < mDisplayTime) return;
    // The copy is made idle and hidden before the trail gets it back, so what is on the free list
    // is ready for the next Initiate.
    mbInUse = false;
    if (r) r->SetEnabled(false);
    if (SpriteTrail* trail = mSpawner.get()) trail->RemoveTrailObject(&entity());
}

}  // namespace corvid
