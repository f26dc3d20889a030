/*
 * Leaves fading copies of a sprite behind by moving a fixed set of entities between a free list
 * and an in-use list. Start fills the free list. While the trail is on, Update takes the front
 * copy once per interval, passes it the leading sprite and the trail's position through Initiate,
 * and records it as in use. When its time is up, the SpriteTrailObject on that copy calls
 * RemoveTrailObject, which puts it at the back of the free list.
 */
#include "game/effects/SpriteTrail.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/SpriteTrailObject.h"

namespace corvid {
namespace {
const rs::Reflect<SpriteTrail> kSpriteTrail = rs::Reflect<SpriteTrail>("SpriteTrail")
                                                  .Field("mLeadingSprite", &SpriteTrail::mLeadingSprite)
                                                  .Field("mTrailSegments", &SpriteTrail::mTrailSegments)
                                                  .Field("mTrailTime", &SpriteTrail::mTrailTime)
                                                  .Field("mTrailObject", &SpriteTrail::mTrailObject)
                                                  .Method("SetEnabled", &SpriteTrail::SetEnabled)
                                                  .Method("RemoveTrailObject", &SpriteTrail::RemoveTrailObject);
}  // namespace

void SpriteTrail::Start() {
    // Clamped to at least one, so the division below cannot be by zero. 0.2 s over 4 segments
    // gives an interval of 0.05 s; 0 segments count as 1 and give 0.2 s.
    const int segments = std::max(1, mTrailSegments);
    mSpawnInterval = mTrailTime / static_cast<float>(segments);
    mTrailObjectsInUse.reserve(static_cast<std::size_t>(segments) + 1);
    mTrailObjectsNotInUse.reserve(static_cast<std::size_t>(segments) + 1);
    if (const rs::Entity* source = mTrailObject.get()) {
        // The `<=` makes one copy more than there are segments. An afterimage lasts as long as all
        // the intervals together, so the spare covers the moment when the next one is due and the
        // oldest is not back yet.
        for (int i = 0; i <= segments; ++i) {
            rs::Entity* copy = rs::Instantiate(*source, &entity());
            // An afterimage hides its own sprite; the copy itself stays active so that it can run.
            copy->SetActive(true);
            mTrailObjectsNotInUse.emplace_back(copy);
        }
    }
    // The trail is off once Start has run, so SetEnabled(true) has to come after it to have an
    // effect.
    mbEnabled = false;
}

void SpriteTrail::SetEnabled(bool enabled) {
    mbEnabled = enabled;
    // Starting with a full timer lets the next Update pass its interval check at once.
    if (enabled) mSpawnTimer = mSpawnInterval;
}

void SpriteTrail::Update() {
    if (!mbEnabled) return;
    mSpawnTimer += rs::Time::deltaTime();
    if (mSpawnTimer < mSpawnInterval) return;
    // Time beyond the interval is dropped, so one update leaves at most one afterimage and the
    // spacing rounds up to whole frames: with an interval of 0.05 s and frames of 0.02 s, one
    // appears every 0.06 s.
    mSpawnTimer = 0;
    if (mTrailObjectsNotInUse.empty()) return;  // every afterimage is showing: skip this one
    rs::Ref<rs::Entity> next = mTrailObjectsNotInUse.front();
    // Taken off the list before it is checked, so an entry without a usable SpriteTrailObject is
    // not tried again at the next interval.
    mTrailObjectsNotInUse.erase(mTrailObjectsNotInUse.begin());
    auto* afterimage = next ? next->GetComponent<SpriteTrailObject>() : nullptr;
    if (!afterimage) return;
    const rs::SpriteRenderer* leading = mLeadingSprite.get();
    afterimage->Initiate(mTrailTime, leading ? leading->sprite : nullptr, transform().position().xy(), this);
    if (rs::SpriteRenderer* copy = afterimage->mRenderer.get(); copy && leading) {
        // The afterimage faces the way the leading sprite faced.
        copy->flipX = leading->flipX;
        copy->flipY = leading->flipY;
    }
    mTrailObjectsInUse.push_back(next);
}

void SpriteTrail::RemoveTrailObject(rs::Entity* obj) {
    const auto it = std::find(mTrailObjectsInUse.begin(), mTrailObjectsInUse.end(), obj);
    // An entity that is not in use is ignored, so returning the same one twice cannot list it as
    // free twice.
    if (it == mTrailObjectsInUse.end()) return;
    mTrailObjectsInUse.erase(it);
    mTrailObjectsNotInUse.emplace_back(obj);
}

}  // namespace corvid
