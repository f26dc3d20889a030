// Time: scaled and unscaled frame time, fixed steps of 0.02 s of scaled time following the frame time, time
// scale 0 stopping scaled time and fixed steps, frame count, the clamp of long frames.
#include "CoreTestSupport.h"

namespace rs::coretest {
namespace {

// Counts its FixedUpdate calls and checks the clock inside them. Both flags start true and are
// and-ed with every check, so one bad step leaves them false until the test reads them.
class FixedCounter : public Component {
public:
    int steps = 0;
    bool deltaWasFixed = true;
    bool timeWasFixedTime = true;

protected:
    void FixedUpdate() override {
        ++steps;
        deltaWasFixed = deltaWasFixed && Time::deltaTime() == Time::kFixedDeltaTime && Time::inFixedTimeStep();
        timeWasFixedTime = timeWasFixedTime && Time::time() == Time::fixedTime();
    }
};

struct StepCase {
    int frames;
    float frameSeconds;
    float timeScale;
    int fixedSteps;
};

TEST(TimeTest, FixedStepCountFollowsTheScaledFrameTime) {
    // The expected count is the number of whole 0.02 s steps in frames * frameSeconds * timeScale:
    // 10 frames of 0.05 s at scale 0.5 give 0.25 s, which holds 12 steps with 0.01 s left over.
    // The long runs would show rounding drift, as 6000 frames of 1/60 s must still make exactly
    // 5000 steps.
    for (const StepCase& c : {StepCase{10, 0.05f, 1, 25}, StepCase{50, 0.02f, 1, 50}, StepCase{60, 1 / 60.0f, 1, 50},
                              StepCase{10, 0.01f, 1, 5}, StepCase{10, 0.05f, 2, 50}, StepCase{10, 0.05f, 0.5f, 12},
                              StepCase{10, 0.05f, 0, 0}, StepCase{6000, 1 / 60.0f, 1, 5000},
                              StepCase{1000, 0.05f, 1, 2500}, StepCase{3000, 0.03f, 1, 4500}}) {
        testing::TestWorld w;
        Time::setTimeScale(c.timeScale);
        FixedCounter* f = w.Create("f")->AddComponent<FixedCounter>();
        w.Step(c.frames, c.frameSeconds);
        EXPECT_EQ(f->steps, c.fixedSteps) << c.frames << " frames of " << c.frameSeconds << " at scale " << c.timeScale;
        EXPECT_NEAR(Time::fixedTime(), c.fixedSteps * static_cast<double>(Time::kFixedDeltaTime), 1e-9);
        EXPECT_TRUE(f->deltaWasFixed);
        EXPECT_TRUE(f->timeWasFixedTime);
        EXPECT_FALSE(Time::inFixedTimeStep());
    }
}

TEST(TimeTest, ScaledAndUnscaledClocks) {
    testing::TestWorld w;
    EXPECT_EQ(Time::frameCount(), 0u);
    EXPECT_EQ(Time::timeScale(), 1);
    struct Frame {
        float seconds, scale;
    };
    double scaled = 0, unscaled = 0;
    std::uint64_t frames = 0;
    // These values are binary fractions, so the sums carry no rounding: scaled time ends at 0.125
    // + 0.125 + 0 + 0.125 = 0.375 s, unscaled time at 0.5625 s.
    for (const Frame& f : {Frame{0.125f, 1}, Frame{0.25f, 0.5f}, Frame{0.125f, 0}, Frame{0.0625f, 2}}) {
        Time::setTimeScale(f.scale);
        w.Step(1, f.seconds);
        scaled += f.seconds * f.scale;
        unscaled += f.seconds;
        ++frames;
        EXPECT_FLOAT_EQ(Time::deltaTime(), f.seconds * f.scale);
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), f.seconds);
        EXPECT_DOUBLE_EQ(Time::time(), scaled);
        EXPECT_DOUBLE_EQ(Time::unscaledTime(), unscaled);
        EXPECT_EQ(Time::frameCount(), frames);
    }
    Time::setTimeScale(-3);
    EXPECT_EQ(Time::timeScale(), 0) << "negative scales are taken as 0";
}

TEST(TimeTest, LongFramesAreClamped) {
    testing::TestWorld w;
    FixedCounter* f = w.Create("f")->AddComponent<FixedCounter>();
    w.Step(1, 5.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Time::kMaximumDeltaTime);
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::kMaximumDeltaTime);
    // 1/3 s divided by 0.02 s is 16.67, so 16 whole steps run.
    EXPECT_EQ(f->steps, 16) << "1/3 s of fixed steps, not 5 s";
    // A negative frame time must count as 0 and not turn the clocks back.
    w.Step(1, -1.0f);
    EXPECT_EQ(Time::unscaledDeltaTime(), 0);
    EXPECT_EQ(Time::deltaTime(), 0);
}

TEST(TimeTest, ANewRuntimeStartsTheClocksAgain) {
    {
        // The inner block destroys this world, with its changed scale and three frames, before the
        // next one is made.
        testing::TestWorld w;
        Time::setTimeScale(0.5f);
        w.Step(3, 0.1f);
    }
    testing::TestWorld w;
    EXPECT_EQ(Time::frameCount(), 0u);
    EXPECT_EQ(Time::time(), 0);
    EXPECT_EQ(Time::unscaledTime(), 0);
    EXPECT_EQ(Time::fixedTime(), 0);
    EXPECT_EQ(Time::timeScale(), 1);
}

}  // namespace
}  // namespace rs::coretest
