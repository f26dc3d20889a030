// The rules of the rewarded videos against a scripted host: what the game asks of the host, which answers it
// takes, and that a reward is granted once per confirmation and never without one. A small scene holds the
// bridge entity, the AdLib, the message box and an unlockable entry that counts its video unlocks.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/HostMessageDispatch.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/mobile/AdLib.h"
#include "game/mobile/AndroidAdLib.h"
#include "game/mobile/AndroidCustomAPI.h"
#include "game/mobile/CKAdLib.h"
#include "game/mobile/MsgLib.h"

namespace {

/// A host that records every call and answers only when the test says so.
class ScriptedHost : public rs::HostBridge {
public:
    bool refuseCreation = false;
    bool network = true;
    std::vector<std::string> calls;  // "method(arg)"

    bool Create(const std::string&, std::string* error) override {
        if (refuseCreation) {
            *error = "java.lang.ClassNotFoundException: no host here";
            return false;
        }
        _created = true;
        return true;
    }
    bool Created() const override { return _created; }
    bool Call(const std::string& method, std::span<const std::string> args, std::string*) override {
        calls.push_back(method + "(" + (args.empty() ? "" : args[0]) + ")");
        return true;
    }
    bool NetworkReachable() override { return network; }
    void Answer(const std::string& method, const std::string& arg) { Post({"AndroidCustomAPI", method, arg}); }

private:
    bool _created = false;
};

/// An entry of the character or gun menu, as far as the video unlock needs one.
class CountingUnlock : public rs::Component {
public:
    int unlocks = 0;
    void VdUnlockWithPoints() { ++unlocks; }
};
const rs::Reflect<CountingUnlock> kCountingUnlock =
    rs::Reflect<CountingUnlock>("CountingUnlock").Method("VdUnlockWithPoints", &CountingUnlock::VdUnlockWithPoints);

class RewardRequest : public ::testing::Test {
protected:
    RewardRequest() : dispatch(world.runtime()) {
        world.runtime().AddSystem(dispatch);
        rs::HostBridge::SetCurrent(&host);
    }
    ~RewardRequest() override {
        rs::HostBridge::SetCurrent(nullptr);
        world.runtime().RemoveSystem(dispatch);
        rs::Time::setTimeScale(1);
    }

    /// The bridge, the AdLib, the message box and one unlockable entry; one frame so that the host object exists.
    void Build() {
        rs::Entity* bridge = world.Create("AndroidCustomAPI");
        bridgeLib = bridge->AddComponent<AndroidAdLib>();
        bridge->AddComponent<AndroidCustomAPI>();
        ad = world.Create("AdLib")->AddComponent<AdLib>();
        rs::Entity* box = world.Create("MessageBox");
        msg = box->AddComponent<MsgLib>();
        msg->UICanvas = box->AddComponent<rs::Canvas>();
        msg->MsgText = world.Create("Message", box)->AddComponent<rs::Text>();
        msg->UICanvas->SetEnabled(false);
        entry = world.Create("Entry")->AddComponent<CountingUnlock>();
        world.Step();
    }
    std::string Message() const { return msg->Showing() ? msg->MsgText->text : "(hidden)"; }
    int RewardCalls() const {
        int n = 0;
        for (const std::string& c : host.calls) n += c == "showVideoAd(UnC)";
        return n;
    }

    rs::testing::TestWorld world;
    rs::HostMessageDispatch dispatch;
    ScriptedHost host;
    AndroidAdLib* bridgeLib = nullptr;
    AdLib* ad = nullptr;
    MsgLib* msg = nullptr;
    CountingUnlock* entry = nullptr;
};

TEST_F(RewardRequest, AConfirmedVideoGrantsOnceAndLaterAnswersGrantNothingMore) {
    Build();
    EXPECT_TRUE(world.log().Contains("安卓2.0sdk反射成功"));
    ad->OnCallRVide(entry);
    EXPECT_EQ(host.calls, std::vector<std::string>{"showVideoAd(UnC)"});
    world.Step();
    EXPECT_EQ(Message(), MsgLib::kWaiting);
    world.StepSeconds(0.2f);
    EXPECT_EQ(rs::Time::timeScale(), 0) << "the game stands still under the box";

    // The host confirms twice before the task looks: one reward.
    host.Answer("OnReward", "UnC");
    host.Answer("OnReward", "UnC");
    world.Step(3);
    EXPECT_EQ(entry->unlocks, 1);
    EXPECT_EQ(Message(), MsgLib::kSuccess);
    EXPECT_EQ(ad->ClickNum, 0);
    EXPECT_EQ(ad->AndroidWidSuccess, "");
    EXPECT_EQ(CKAdLib::Current.get(), nullptr) << "the task removed itself";

    host.Answer("OnReward", "UnC");  // a late repeat
    world.Step(3);
    EXPECT_EQ(entry->unlocks, 1);
    EXPECT_TRUE(world.log().Contains(rs::LogLevel::Warning, "no request waiting"));
}

TEST_F(RewardRequest, AHostThatNeverAnswersTimesOutAndItsLateAnswerCountsForNothing) {
    Build();
    ad->OnCallRVide(entry);
    world.StepSeconds(14.0f);
    ad->OnCallRVide(entry);  // pressed again while the first request runs: ignored
    EXPECT_EQ(ad->ClickNum, 2);
    CKAdLib* first = CKAdLib::Current.get();
    world.StepSeconds(2.0f);
    EXPECT_EQ(ad->ClickNum, 0) << "after 15 s a new request may replace the first";
    world.StepSeconds(36.5f);
    EXPECT_EQ(Message(), MsgLib::kTimeout);
    EXPECT_EQ(CKAdLib::Current.get(), nullptr);
    EXPECT_NE(first, nullptr);

    // The answer comes after the timeout; the player closes the box, the game runs, a new request starts, and
    // its task must not take the old answer.
    host.Answer("OnReward", "UnC");
    world.Step(2);
    msg->OnClose();
    world.StepSeconds(2.0f);
    ad->OnCallRVide(entry);
    EXPECT_EQ(RewardCalls(), 2);
    world.Step(5);
    EXPECT_EQ(entry->unlocks, 0);
    ASSERT_NE(CKAdLib::Current.get(), nullptr);
    EXPECT_FALSE(CKAdLib::Current->canData);
}

TEST_F(RewardRequest, APressTheHostWouldNotHearSaysSoAtOnce) {
    Build();
    ad->OnCallRVide(entry);
    world.Step();
    CKAdLib* first = CKAdLib::Current.get();
    world.StepSeconds(15.5f);
    ASSERT_EQ(ad->ClickNum, 0) << "after 15 s another press is taken";
    // The game has stood still under the box since the first request, so the host cannot be asked again yet:
    // the press tells the player at once and leaves the first request waiting.
    ad->OnCallRVide(entry);
    world.Step();
    EXPECT_EQ(Message(), MsgLib::kTimeout);
    EXPECT_EQ(CKAdLib::Current.get(), first);
    EXPECT_EQ(RewardCalls(), 1);
    host.Answer("OnReward", "UnC");
    world.Step(3);
    EXPECT_EQ(entry->unlocks, 1) << "the first request still takes its answer";

    // Once the box is closed and the game has run for a second, a press asks the host again.
    msg->OnClose();
    world.StepSeconds(2.0f);
    ad->OnCallRVide(entry);
    EXPECT_EQ(RewardCalls(), 2);
    EXPECT_NE(CKAdLib::Current.get(), nullptr);
}

struct Refusal {
    const char* name;
    bool network;
    bool hostRefuses;
    const char* answer;  // what the host sends after the request, if anything
    const char* answerFlag;
    std::string message;  // shown afterwards
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class RewardRefusal : public RewardRequest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RewardRefusal, OpensNoRequestOrGrantsNothing) {
    const Refusal& c = GetParam();
    host.network = c.network;
    host.refuseCreation = c.hostRefuses;
    Build();
    ad->OnCallRVide(entry);
    if (c.answer) host.Answer(c.answer, c.answerFlag);
    world.Step(3);
    EXPECT_EQ(entry->unlocks, 0);
    EXPECT_EQ(Message(), c.message);
    if (!c.network) {
        EXPECT_TRUE(host.calls.empty());
        EXPECT_EQ(CKAdLib::Current.get(), nullptr) << "no task without a network";
    }
    if (c.hostRefuses) {
        EXPECT_TRUE(world.log().Contains("安卓2.0sdk反射异常：java.lang.ClassNotFoundException: no host here"));
        EXPECT_TRUE(host.calls.empty()) << "every host call is skipped";
        world.StepSeconds(53.0f);
        EXPECT_EQ(Message(), MsgLib::kTimeout);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RewardRefusal,
    ::testing::Values(Refusal{"NoNetwork", false, false, nullptr, "", MsgLib::kNoNetwork},
                      Refusal{"HostFailedItsVideo", true, false, "OnFailure", "UnC", MsgLib::kWaiting},
                      Refusal{"AFlagTheGameNeverSent", true, false, "OnReward", "Free", MsgLib::kWaiting},
                      Refusal{"NoHostObject", true, true, nullptr, "", MsgLib::kWaiting}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(RewardRequest, ClosingTheBoxGivesUpTheRequestAndLetsTheGameRunAgain) {
    Build();
    ad->OnCallRVide(entry);
    world.StepSeconds(0.5f);
    ASSERT_EQ(rs::Time::timeScale(), 0);
    msg->OnClose();
    world.Step();
    EXPECT_EQ(Message(), "(hidden)");
    EXPECT_EQ(ad->ClickNum, 0);
    world.StepSeconds(0.6f);
    EXPECT_EQ(rs::Time::timeScale(), 1) << "the first watchdog lets the game go after 0.5 s";
    host.Answer("OnReward", "UnC");  // the video ends after the player gave up
    world.Step(3);
    EXPECT_EQ(entry->unlocks, 0);
}

TEST_F(RewardRequest, InterstitialsAndRewardedRequestsWaitOneSecondOfGameTime) {
    Build();
    bridgeLib->AdShowFailed();
    bridgeLib->AdShowFailed();
    EXPECT_EQ(host.calls, std::vector<std::string>{"showLog()"}) << "the second within the same second is dropped";
    world.StepSeconds(1.1f);
    bridgeLib->AdShowFailed();
    EXPECT_EQ(host.calls.size(), 2u);

    rs::Time::setTimeScale(0);
    world.StepSeconds(3.0f);
    bridgeLib->AdShowFailed();
    EXPECT_EQ(host.calls.size(), 2u) << "the wait does not pass while the game stands still";
    bridgeLib->showFullVideoAd("");
    bridgeLib->showFullVideoAd("");
    EXPECT_EQ(host.calls.back(), "showFullVideoAd()");
    EXPECT_EQ(host.calls.size(), 4u) << "full-screen videos are not throttled";
    EXPECT_TRUE(world.log().Contains("调了插屏"));
    EXPECT_TRUE(world.log().Contains("调了全屏视频，传入参数是"));
}

TEST_F(RewardRequest, HostMessagesAreCheckedBeforeTheyReachTheGame) {
    Build();
    struct Case {
        rs::HostMessage message;
        bool delivered;
    };
    const Case cases[] = {
        {{"AndroidCustomAPI", "OnTestCall", "hello"}, true},
        {{"AndroidCustomAPI", "OnRewardCall", "3"}, true},
        {{"Nobody", "OnTestCall", "hello"}, false},
        {{"AndroidCustomAPI", "OnSomethingElse", "x"}, false},
        {{"AndroidCustomAPI", "", "x"}, false},
        {{"AndroidCustomAPI", "OnReward", std::string("Un\0C", 4)}, false},
        {{"AndroidCustomAPI", "OnReward", std::string(300, 'U')}, false},
        {{"", "", ""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.target + "." + c.message.method);
        EXPECT_EQ(dispatch.Deliver(c.message), c.delivered);
    }
    EXPECT_TRUE(world.log().Contains("succes testing"));
    EXPECT_EQ(ad->AndroidWidSuccess, "") << "nothing dropped changed the game";
}

}  // namespace
