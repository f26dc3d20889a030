// The afterimage trail: copies made once, one afterimage every trail time / segments while switched on, each
// left where it was made and fading over the trail time, and skipped intervals when all copies are showing.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/TestWorld.h"
#include "game/effects/SpriteTrail.h"
#include "game/effects/SpriteTrailObject.h"

namespace corvid {
namespace {

constexpr float kTrailFrame = 1.0f / 80;  // 0.0125 s: an interval of 0.05 s is four frames

// A template with a 0.2 s trail in 4 segments gives a spawn interval of 0.2 / 4 = 0.05 s. The
// tests drive it through SetEnabled and whole frames, and read the two lists of copies, in use and
// not in use, to see where each copy is.
class SpriteTrailTest : public ::testing::Test {
protected:
    rs::testing::TestWorld world;
    rs::Sprite idle, run;
    rs::SpriteRenderer* leading = nullptr;
    SpriteTrail* trail = nullptr;
    const rs::Color opaque{1, 1, 1, 0.8f}, clear{1, 1, 1, 0};

    SpriteTrailTest() {
        rs::Entity* afterimage = world.runtime().BeginTemplate("Afterimage");
        auto* object = afterimage->AddComponent<SpriteTrailObject>();
        object->mRenderer = afterimage->AddComponent<rs::SpriteRenderer>();
        object->mStartColor = opaque;
        object->mEndColor = clear;

        rs::Entity* player = world.Create("Player");
        leading = player->AddComponent<rs::SpriteRenderer>();
        leading->sprite = &idle;
        trail = player->AddComponent<SpriteTrail>();
        trail->mLeadingSprite = leading;
        trail->mTrailSegments = 4;
        trail->mTrailTime = 0.2f;
        trail->mTrailObject = afterimage;
        // One frame lets the trail start, so the test bodies find the copies already made.
        world.Step(1, kTrailFrame);
    }

    // The copies are children of the trail's own entity, so this finds them whichever list they
    // are in.
    std::vector<SpriteTrailObject*> Copies() const {
        std::vector<SpriteTrailObject*> out;
        for (rs::Entity* child : trail->entity().children()) out.push_back(child->GetComponent<SpriteTrailObject>());
        return out;
    }
    // Counts enabled renderers, since that is how a copy is shown or hidden, independently of the
    // trail's lists.
    int Showing() const {
        int n = 0;
        for (SpriteTrailObject* c : Copies()) n += c->mRenderer->enabled() ? 1 : 0;
        return n;
    }
};

TEST_F(SpriteTrailTest, MakesSegmentsPlusOneHiddenCopiesBeforeItsFirstUpdateAndStartsSwitchedOff) {
    EXPECT_FLOAT_EQ(trail->mSpawnInterval, 0.05f);
    ASSERT_EQ(Copies().size(), 5u);
    EXPECT_EQ(trail->mTrailObjectsNotInUse.size(), 5u);
    EXPECT_FALSE(trail->mbEnabled);
    // Twenty frames are 0.25 s, five intervals long, so a trail that was switched on would have
    // shown something.
    world.Step(20, kTrailFrame);
    EXPECT_EQ(Showing(), 0);
}

TEST_F(SpriteTrailTest, LeavesAnAfterimageEveryIntervalWhereTheTrailWasEachFadingOverTheTrailTime) {
    trail->SetEnabled(true);
    world.Step(1, kTrailFrame);
    ASSERT_EQ(trail->mTrailObjectsInUse.size(), 1u) << "the first afterimage comes with the next frame";
    SpriteTrailObject* first = trail->mTrailObjectsInUse[0]->GetComponent<SpriteTrailObject>();
    EXPECT_EQ(first->mRenderer->sprite, &idle);
    EXPECT_EQ(first->mPosition, (rs::Vec2{0, 0}));
    EXPECT_TRUE(first->mRenderer->enabled());

    // The player runs off to the right; each afterimage stays where it was left.
    leading->sprite = &run;
    int frame = 0;
    // The fade takes about 16 frames; the limit of 40 ends the loop if the copy is never released.
    while (first->mbInUse && frame < 40) {
        ++frame;
        trail->transform().SetPosition({0.1f * static_cast<float>(frame), 0, 0});
        world.Step(1, kTrailFrame);
        SCOPED_TRACE(frame);
        EXPECT_LE(Showing(), 5);
        // The checks below hold only for a copy still showing; its released state is tested after
        // the loop.
        if (!first->mbInUse) break;
        // The copy is a child of the moving trail, so it stays at the origin only if its world
        // position is held against the parent's movement.
        EXPECT_EQ(first->transform().position(), (rs::Vec3{0, 0, 0}));
        // Alpha runs linearly from 0.8 to 0: after 0.05 s, a quarter of the time, it is 0.6.
        EXPECT_NEAR(first->mRenderer->color.a, rs::Lerp(0.8f, 0, first->mTimeDisplayed / 0.2f), 1e-5);
        // Counting the first afterimage, frames 4, 8 and 12 bring the total to 2, 3 and 4. Frame
        // 16 is left out because the first copy is due back around then.
        if (frame == 4 || frame == 8 || frame == 12) {
            EXPECT_EQ(static_cast<int>(trail->mTrailObjectsInUse.size()), 1 + frame / 4) << "one every 0.05 s";
        }
    }
    // Shown for 0.2 s (to within the frame that reached it), then hidden and free again.
    EXPECT_GE(first->mTimeDisplayed, 0.2f - 1e-5f);
    EXPECT_LT(first->mTimeDisplayed, 0.2f + kTrailFrame);
    EXPECT_FALSE(first->mRenderer->enabled());
    EXPECT_EQ(first->mRenderer->color, clear);
    EXPECT_EQ(trail->mTrailObjectsNotInUse.back().get(), &first->entity());
    // With the first copy released, the front of the in-use list is the next oldest. It took the
    // sprite shown when it was made, not the idle one.
    const SpriteTrailObject* second = trail->mTrailObjectsInUse[0]->GetComponent<SpriteTrailObject>();
    EXPECT_EQ(second->mRenderer->sprite, &run);
    EXPECT_NEAR(second->mPosition.x, 0.4f, 1e-5) << "left where the trail was four frames after the first";
}

TEST_F(SpriteTrailTest, SwitchedOffItLeavesNoMoreAfterimagesAndThoseShowingFadeOut) {
    trail->SetEnabled(true);
    world.Step(9, kTrailFrame);  // afterimages at frames 1, 5 and 9
    ASSERT_EQ(trail->mTrailObjectsInUse.size(), 3u);
    trail->SetEnabled(false);
    world.Step(12, kTrailFrame);  // frame 21: the first two are older than 0.2 s, the third is 0.16 s old
    EXPECT_EQ(trail->mTrailObjectsInUse.size(), 1u);
    EXPECT_EQ(Showing(), 1);
    // Eight more frames add 0.1 s, enough to take the third afterimage past its 0.2 s as well.
    world.Step(8, kTrailFrame);
    EXPECT_EQ(Showing(), 0);
    EXPECT_EQ(trail->mTrailObjectsNotInUse.size(), 5u);
}

TEST_F(SpriteTrailTest, WhenEveryCopyIsShowingThatIntervalsAfterimageIsSkipped) {
    // Two copies only: the third interval finds none free.
    trail->mTrailObjectsNotInUse.erase(trail->mTrailObjectsNotInUse.begin(), trail->mTrailObjectsNotInUse.begin() + 3);
    trail->SetEnabled(true);
    world.Step(1, kTrailFrame);
    SpriteTrailObject* first = trail->mTrailObjectsInUse[0]->GetComponent<SpriteTrailObject>();
    world.Step(4, kTrailFrame);
    ASSERT_EQ(trail->mTrailObjectsInUse.size(), 2u);
    world.Step(4, kTrailFrame);
    EXPECT_EQ(trail->mTrailObjectsInUse.size(), 2u);
    EXPECT_FLOAT_EQ(trail->mSpawnTimer, 0) << "the skipped interval still restarts the timer";
    // Wait for the older copy to finish, with a limit so that a copy stuck in use fails the
    // assertion instead of hanging the test.
    for (int i = 0; i < 40 && first->mbInUse; ++i) world.Step(1, kTrailFrame);
    ASSERT_FALSE(first->mbInUse);
    int waited = 0;
    // mbInUse turning true again means the same copy was handed out a second time. An interval is
    // four frames, so the wait can't be longer than that.
    while (!first->mbInUse && waited < 10) {
        world.Step(1, kTrailFrame);
        ++waited;
    }
    EXPECT_TRUE(first->mbInUse);
    EXPECT_LE(waited, 4) << "the freed copy is used again at the next interval";
}

}  // namespace
}  // namespace corvid
