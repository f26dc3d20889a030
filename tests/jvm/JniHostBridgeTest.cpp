// The JNI bridge against a real Java VM started in this process: a small Java host class (compiled with javac
// in the build) answers the game's rewarded videos as a phone's host would, or does not, or sends garbage, and
// the game's side is checked end to end, from the button's request to the reward.
#include <gtest/gtest.h>
#include <jni.h>

#include <optional>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/platform/HostMessageDispatch.h"
#include "engine/platform/JniHostBridge.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/mobile/AdLib.h"
#include "game/mobile/AndroidAdLib.h"
#include "game/mobile/AndroidCustomAPI.h"
#include "game/mobile/CKAdLib.h"
#include "game/mobile/MsgLib.h"

namespace {

// Dotted form, as passed to the bridge; the JNI lookup in HostClass needs the same name with
// slashes.
constexpr const char* kHostClass = "com.runesiege.test.ScriptedHost";

/// The one Java VM of the test process (a process can start only one).
JavaVM* Vm() {
    // Initialised on the first call only. A failed start is kept as null and not tried again, so
    // every test of the fixture then stops in SetUp.
    static JavaVM* vm = [] {
        JavaVM* made = nullptr;
        JNIEnv* env = nullptr;
        // The options hold only a pointer into this string, so it has to live until
        // JNI_CreateJavaVM returns.
        std::string classPath = std::string("-Djava.class.path=") + RUNESIEGE_JVM_CLASSES;
        JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                                  {const_cast<char*>("-Xrs"), nullptr}};  // leave the process's signals alone
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        return JNI_CreateJavaVM(&made, reinterpret_cast<void**>(&env), &args) == JNI_OK ? made : nullptr;
    }();
    return vm;
}

// Works only on a thread attached to the VM. The thread that created the VM is attached by that
// call; on an unattached one GetEnv leaves the pointer null.
JNIEnv* Env() {
    void* env = nullptr;
    Vm()->GetEnv(&env, JNI_VERSION_1_8);
    return static_cast<JNIEnv*>(env);
}

jclass HostClass() { return Env()->FindClass("com/runesiege/test/ScriptedHost"); }

// Mode and call list are static in Java and outlive a test, because all tests share one VM.
// Emptying the list here means that JavaCalls reports only what was called since the last SetMode.
void SetMode(const char* mode) {
    JNIEnv* env = Env();
    jclass cls = HostClass();
    jstring value = env->NewStringUTF(mode);
    env->SetStaticObjectField(cls, env->GetStaticFieldID(cls, "mode", "Ljava/lang/String;"), value);
    jobject calls = env->GetStaticObjectField(cls, env->GetStaticFieldID(cls, "calls", "Ljava/util/List;"));
    env->CallVoidMethod(calls, env->GetMethodID(env->GetObjectClass(calls), "clear", "()V"));
}

// Returns the recorded calls in order, one per line. The text is copied before the JNI characters
// are released, since the pointer is invalid afterwards.
std::string JavaCalls() {
    JNIEnv* env = Env();
    jclass cls = HostClass();
    auto s = static_cast<jstring>(
        env->CallStaticObjectMethod(cls, env->GetStaticMethodID(cls, "callLog", "()Ljava/lang/String;")));
    const char* chars = env->GetStringUTFChars(s, nullptr);
    std::string out = chars;
    env->ReleaseStringUTFChars(s, chars);
    return out;
}

class CountingUnlock : public rs::Component {
public:
    int unlocks = 0;
    void VdUnlockWithPoints() { ++unlocks; }
};
// The game code cannot know this test type, so the method is reachable for it only through the
// name registered here.
const rs::Reflect<CountingUnlock> kCountingUnlock =
    rs::Reflect<CountingUnlock>("JvmCountingUnlock").Method("VdUnlockWithPoints", &CountingUnlock::VdUnlockWithPoints);

class JavaHost : public ::testing::Test {
protected:
    JavaHost() : dispatch(world.runtime()) { world.runtime().AddSystem(dispatch); }
    ~JavaHost() override {
        // The current bridge and the time scale are global, so both are put back for the next
        // test. The bridge pointer has to go before the member it points to is destroyed, and the
        // dispatch has to leave the runtime while both still exist.
        rs::HostBridge::SetCurrent(nullptr);
        world.runtime().RemoveSystem(dispatch);
        rs::Time::setTimeScale(1);
    }
    void SetUp() override { ASSERT_NE(Vm(), nullptr) << "the Java VM did not start"; }

    /// The bridge on a host of the given mode, the AdLib, the message box and one unlockable entry.
    void Build(const char* mode, const char* hostClass = kHostClass) {
        // The mode comes first because a host may already refuse while it is being made, as in the
        // "refuse" test.
        SetMode(mode);
        bridge.emplace(Vm());
        rs::HostBridge::SetCurrent(&*bridge);
        rs::Entity* api = world.Create("AndroidCustomAPI");
        lib = api->AddComponent<AndroidAdLib>();
        // Set before the step at the end of Build. When Build returns, the log already tells
        // whether the host could be made, and tests check that straight away.
        lib->hostClass = hostClass;
        api->AddComponent<AndroidCustomAPI>();
        ad = world.Create("AdLib")->AddComponent<AdLib>();
        rs::Entity* box = world.Create("MessageBox");
        msg = box->AddComponent<MsgLib>();
        msg->UICanvas = box->AddComponent<rs::Canvas>();
        msg->MsgText = world.Create("Message", box)->AddComponent<rs::Text>();
        entry = world.Create("Entry")->AddComponent<CountingUnlock>();
        world.Step();
    }
    std::string Message() const { return msg->MsgText->text; }

    rs::testing::TestWorld world;
    // Declared after the world because it is built from the world's runtime; members are destroyed
    // in reverse order, so it also goes first.
    rs::HostMessageDispatch dispatch;
    std::optional<rs::JniHostBridge> bridge;
    AndroidAdLib* lib = nullptr;
    AdLib* ad = nullptr;
    MsgLib* msg = nullptr;
    CountingUnlock* entry = nullptr;
};

TEST_F(JavaHost, ARewardAnsweredFromAJavaThreadIsGrantedOnce) {
    Build("reward");
    EXPECT_TRUE(world.log().Contains("安卓2.0sdk反射成功"));
    ad->OnCallRVide(entry);
    // No step has run yet: the request reaches Java inside OnCallRVide itself, while the reward is
    // checked only after the steps that follow.
    EXPECT_EQ(JavaCalls(), "showVideoAd(UnC)");
    world.Step(3);
    EXPECT_EQ(entry->unlocks, 1);
    EXPECT_EQ(Message(), MsgLib::kSuccess);
    EXPECT_TRUE(world.log().Contains("激励回调成功，可发放奖励，param：UnC"));
}

TEST_F(JavaHost, ARewardConfirmedTwiceIsGrantedOnce) {
    Build("twice");
    ad->OnCallRVide(entry);
    // Leaves room for the second answer to be delivered too before the unlocks are counted.
    world.Step(5);
    EXPECT_EQ(entry->unlocks, 1);
}

TEST_F(JavaHost, AnAnswerAfterTheTimeoutGrantsNothing) {
    Build("late");
    ad->OnCallRVide(entry);
    world.StepSeconds(53.0f);
    EXPECT_EQ(Message(), MsgLib::kTimeout);
    JNIEnv* env = Env();
    jclass cls = HostClass();
    // Has Java answer now, when the request has already timed out. The answer must end in a
    // warning and not in an unlock.
    env->CallStaticVoidMethod(cls, env->GetStaticMethodID(cls, "answerLate", "()V"));
    world.Step(3);
    EXPECT_EQ(entry->unlocks, 0);
    EXPECT_TRUE(world.log().Contains(rs::LogLevel::Warning, "no request waiting"));
}

class JavaHostMode : public JavaHost, public ::testing::WithParamInterface<const char*> {};

TEST_P(JavaHostMode, TimesOutWithoutAReward) {
    Build(GetParam());
    ad->OnCallRVide(entry);
    // The two waits bracket the timeout: still waiting after 30 seconds, given up by 53. A failure
    // or garbage from the host must not cut the wait short, since all three modes expect the same
    // messages.
    world.StepSeconds(30.0f);
    EXPECT_EQ(Message(), MsgLib::kWaiting);
    world.StepSeconds(23.0f);
    EXPECT_EQ(Message(), MsgLib::kTimeout);
    EXPECT_EQ(entry->unlocks, 0);
    EXPECT_EQ(ad->ClickNum, 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, JavaHostMode, ::testing::Values("failure", "silent", "garbage"));

TEST_F(JavaHost, GarbageFromTheHostIsLoggedAndDropped) {
    Build("garbage");
    ad->OnCallRVide(entry);
    world.Step(3);
    EXPECT_EQ(entry->unlocks, 0);
    EXPECT_EQ(ad->AndroidWidSuccess, "");
    // One run brings up five separate reasons for dropping a message, and each must leave its own
    // warning.
    for (const char* why : {"no target or no operation", "no operation of that name", "control characters",
                            "which the game never sent", "no active entity of that name"}) {
        EXPECT_TRUE(world.log().Contains(rs::LogLevel::Warning, why)) << why << "\n" << world.log().Text();
    }
}

TEST_F(JavaHost, AHostThatCannotBeMadeIsLoggedAndNeverCalled) {
    Build("refuse");
    EXPECT_TRUE(world.log().Contains("安卓2.0sdk反射异常：java.lang.IllegalStateException: no advertising provider"))
        << world.log().Text();
    // A host that threw while being made leaves this pointer null, and the two requests below must
    // then return without touching Java. The exception may not stay pending either, because
    // JavaCalls makes further JNI calls on this thread.
    EXPECT_EQ(lib->adLib, nullptr);
    ad->OnCallRVide(entry);
    lib->showFullVideoAd("");
    EXPECT_EQ(JavaCalls(), "") << "every host call is skipped";

    // A second bridge on the same VM, never made current. Here the failure comes back through the
    // error string.
    rs::JniHostBridge other(Vm());
    std::string error;
    EXPECT_FALSE(other.Create("com.runesiege.test.NoSuchHost", &error));
    EXPECT_NE(error.find("NoClassDefFoundError"), std::string::npos) << error;
}

TEST_F(JavaHost, InterstitialsFullScreenVideosAndTheNetwork) {
    Build("reward");
    lib->AdShowFailed();
    lib->AdShowFailed();  // within the same second: dropped
    lib->showFullVideoAd("");
    // Two AdShowFailed calls leave a single showLog() entry.
    EXPECT_EQ(JavaCalls(), "showLog()\nshowFullVideoAd()");
    EXPECT_TRUE(bridge->NetworkReachable());
    // Changes the answers of the host already running, since the mode is a static field, and
    // empties the call list. The empty list at the end therefore shows that no video was requested
    // while offline.
    SetMode("offline");
    EXPECT_FALSE(bridge->NetworkReachable());
    ad->OnCallRVide(entry);
    EXPECT_EQ(Message(), MsgLib::kNoNetwork);
    EXPECT_EQ(JavaCalls(), "");
}

TEST_F(JavaHost, TheAppsOwnHostAnswersThatNoVideoIsAvailable) {
    // The mode still goes to the scripted class, which plays no part here, so this test reads the
    // log and the message box instead of JavaCalls.
    Build("reward", "com.runesiege.mobile.HostCompat");
    EXPECT_TRUE(world.log().Contains("安卓2.0sdk反射成功"));
    EXPECT_TRUE(bridge->NetworkReachable());
    ad->OnCallRVide(entry);
    world.Step(2);
    EXPECT_TRUE(world.log().Contains("激励回调成功，不可发放奖励，param：UnC")) << world.log().Text();
    lib->AdShowFailed();
    lib->showFullVideoAd("");
    // The refusal has already been logged, yet the player's message changes to the timeout only
    // after the full wait.
    world.StepSeconds(53.0f);
    EXPECT_EQ(Message(), MsgLib::kTimeout);
    EXPECT_EQ(entry->unlocks, 0);
    // Checked after the network query and all three kinds of advert call, so a warning from one of
    // them would show up here.
    EXPECT_FALSE(world.log().Contains(rs::LogLevel::Warning, "could not")) << world.log().Text();
}

}  // namespace
