/*
 * Feeds made-up key, mouse and gamepad input to an InputSystem and checks what comes out at the
 * other end: action callbacks, values read from actions, and the control scheme a PlayerInput
 * reports. The fixture joins a test world, a system with SDL switched off and a set of actions
 * parsed from JSON text. Most checks follow an Inject call directly, with no frame stepped
 * between, so callbacks are expected during the call itself. Later tests need no world: they cover
 * the scaling of mouse positions and the reading of action files, including the game's own.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PlayerInput.h"
#include "engine/testing/TestWorld.h"

namespace rs {
namespace {

// Covers the kinds of binding the fixture's tests need: a button on two devices, a trigger with
// values between rest and full, a vector made from four keys or a stick, and a passThrough action.
// The tests look actions up by these names, with or without the map in front.
const char* const kActions = R"({
  "controlSchemes": [
    {"name": "Keyboard&Mouse", "devices": ["keyboard", "mouse"]},
    {"name": "Gamepad", "devices": ["gamepad"]}
  ],
  "maps": [{"name": "PlayerMap", "actions": [
    {"name": "Reload", "type": "button", "bindings": [{"path": "keyboard/r"}, {"path": "gamepad/west"}]},
    {"name": "Fire", "type": "button", "bindings": [{"path": "gamepad/rightTrigger"}]},
    {"name": "Move", "type": "vector", "bindings": [
      {"composite": "2DVector", "up": "keyboard/w", "down": "keyboard/s", "left": "keyboard/a", "right": "keyboard/d"},
      {"path": "gamepad/leftStick"}]},
    {"name": "Click", "type": "passThrough", "bindings": [{"path": "mouse/left"}, {"path": "virtualMouse/left"}]}
  ]}]
})";

/// Records every callback of one action as "phase value".
struct Recorder {
    std::vector<std::string> calls;
    InputAction* action = nullptr;

    // The listeners are bound to this object's address, so a Recorder must stay where it was
    // built. The action must not be null and must outlive the Recorder, as the destructor uses it
    // again.
    explicit Recorder(InputAction* a) : action(a) {
        a->started.AddListener(this, &Recorder::OnStarted);
        a->performed.AddListener(this, &Recorder::OnPerformed);
        a->canceled.AddListener(this, &Recorder::OnCanceled);
    }
    ~Recorder() {
        action->started.RemoveListener(this, &Recorder::OnStarted);
        action->performed.RemoveListener(this, &Recorder::OnPerformed);
        action->canceled.RemoveListener(this, &Recorder::OnCanceled);
    }
    // A button's value sits in x, with y at 0. Two decimals keep the comparison free of rounding
    // noise: 0.7071 reads as 0.71.
    void Add(const char* phase, const InputAction::CallbackContext& c) {
        char text[64];
        std::snprintf(text, sizeof text, "%s %.2f %.2f", phase, c.value.x, c.value.y);
        calls.emplace_back(text);
    }
    void OnStarted(const InputAction::CallbackContext& c) { Add("started", c); }
    void OnPerformed(const InputAction::CallbackContext& c) { Add("performed", c); }
    void OnCanceled(const InputAction::CallbackContext& c) { Add("canceled", c); }
    // Hands over the calls and leaves the list empty, so each check sees only what came after the
    // previous one.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

using Calls = std::vector<std::string>;

class InputFixture : public ::testing::Test {
protected:
    testing::TestWorld world;
    InputSystem input{InputSystem::Options{.useSDL = false}};
    std::shared_ptr<InputActionAsset> actions = InputActionAsset::FromJson(kActions, "test.json");

    void SetUp() override {
        ASSERT_TRUE(actions);
        world.runtime().AddSystem(input);
    }
    // Needed because input is declared after world and so is destroyed before it; the runtime must
    // let go of the system first.
    void TearDown() override { world.runtime().RemoveSystem(input); }
};

TEST_F(InputFixture, AKeyPressStartsAndPerformsAndItsReleaseCancels) {
    Recorder reload(actions->FindAction("Reload"));
    input.InjectKey(SDL_SCANCODE_R, true);
    EXPECT_EQ(reload.Take(), (Calls{"started 1.00 0.00", "performed 1.00 0.00"}));
    world.Step(10);  // held: nothing more
    EXPECT_TRUE(reload.Take().empty());
    EXPECT_TRUE(reload.action->IsPressed());
    input.InjectKey(SDL_SCANCODE_R, false);
    EXPECT_EQ(reload.Take(), (Calls{"canceled 0.00 0.00"}));

    // A tap within one frame is not lost.
    input.InjectKey(SDL_SCANCODE_R, true);
    input.InjectKey(SDL_SCANCODE_R, false);
    // Started, performed and canceled, though no frame was stepped between press and release.
    EXPECT_EQ(reload.Take().size(), 3u);
}

TEST_F(InputFixture, AHeldStickPerformsOnChangesOnly) {
    Recorder move(actions->FindAction("PlayerMap/Move"));
    input.InjectGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f);
    EXPECT_EQ(move.Take(), (Calls{"started 1.00 0.00", "performed 1.00 0.00"}));
    world.Step(30);
    EXPECT_TRUE(move.Take().empty());
    input.InjectGamepadAxis(SDL_CONTROLLER_AXIS_LEFTY, -1.0f);  // pushed up as well: SDL's y points down
    // Full right and full up make (1, 1), of length 1.414, which is scaled back to length 1: 1 /
    // 1.414 = 0.71. The action was already under way, so started does not come again.
    EXPECT_EQ(move.Take(), (Calls{"performed 0.71 0.71"}));
    input.InjectGamepadAxis(SDL_CONTROLLER_AXIS_LEFTY, 0.0f);
    input.InjectGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.05f);  // inside the dead zone: at rest
    // One call for each axis change: with y back at 0 the vector is (1, 0), and x at 0.05 then
    // counts as zero and cancels.
    EXPECT_EQ(move.Take(), (Calls{"performed 1.00 0.00", "canceled 0.00 0.00"}));
}

TEST_F(InputFixture, KeyboardCompositeMakesAVector) {
    InputAction* move = actions->FindAction("Move");
    input.InjectKey(SDL_SCANCODE_W, true);
    EXPECT_EQ(move->ReadVector(), (Vec2{0, 1}));
    input.InjectKey(SDL_SCANCODE_D, true);
    EXPECT_NEAR(move->ReadVector().x, 0.7071f, 1e-4f);
    EXPECT_NEAR(move->ReadVector().y, 0.7071f, 1e-4f);
    input.InjectKey(SDL_SCANCODE_A, true);  // left and right cancel out
    // The opposite keys cancel before the length is limited, so y returns to a full 1 instead of
    // staying at 0.71.
    EXPECT_EQ(move->ReadVector(), (Vec2{0, 1}));
}

TEST_F(InputFixture, ATriggerStartsBeforeItPerformsAndPassThroughReportsReleases) {
    Recorder fire(actions->FindAction("Fire"));
    // At 0.3 the trigger has left rest but does not yet count as pressed, so only started is
    // raised; performed waits for the full pull.
    input.InjectGamepadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.3f);
    input.InjectGamepadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
    input.InjectGamepadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
    EXPECT_EQ(fire.Take(), (Calls{"started 0.30 0.00", "performed 1.00 0.00", "canceled 0.00 0.00"}));

    Recorder click(actions->FindAction("Click"));
    input.SetVirtualMouseButton(true);  // no virtual mouse yet: ignored
    input.AddVirtualMouse();
    input.SetVirtualMouseButton(true);
    input.SetVirtualMouseButton(false);
    // A passThrough action raises neither started nor canceled: the release arrives as another
    // performed with the value 0.
    EXPECT_EQ(click.Take(), (Calls{"performed 1.00 0.00", "performed 0.00 0.00"}));
}

TEST_F(InputFixture, DisablingAMapCancelsWhatIsHeld) {
    Recorder reload(actions->FindAction("Reload"));
    input.InjectKey(SDL_SCANCODE_R, true);
    // Drops the started and performed calls of the press, so that only the effect of Disable is
    // compared.
    reload.Take();
    actions->FindActionMap("PlayerMap")->Disable();
    EXPECT_EQ(reload.Take(), (Calls{"canceled 0.00 0.00"}));
    // The key is let go and pressed afresh, so the silence that follows comes from the disabled
    // map and not from a key that never changed.
    input.InjectKey(SDL_SCANCODE_R, false);
    input.InjectKey(SDL_SCANCODE_R, true);
    EXPECT_TRUE(reload.Take().empty());
}

TEST_F(InputFixture, TheSchemeSwitchesOncePerSwitch) {
    Entity* player = world.Create("Player");
    auto* playerInput = player->AddComponent<PlayerInput>();
    playerInput->actions = actions;
    // AddComponent ran before the actions were set. Switching the player off and on enables the
    // component again, now with its actions in place.
    player->SetActive(false);
    player->SetActive(true);
    EXPECT_EQ(playerInput->currentControlScheme(), "Keyboard&Mouse");
    std::vector<std::string> switches;
    struct Listener {
        std::vector<std::string>* out;
        void On(PlayerInput* p) { out->push_back(p->currentControlScheme()); }
    } listener{&switches};
    playerInput->controlsChanged.AddListener(&listener, &Listener::On);

    input.InjectKey(SDL_SCANCODE_W, true);                     // already keyboard and mouse
    input.InjectGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.1f);  // a resting stick's drift
    input.InjectGamepadButton(SDL_CONTROLLER_BUTTON_A, true);  // the gamepad
    input.InjectGamepadButton(SDL_CONTROLLER_BUTTON_A, false);
    input.InjectGamepadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0.9f);
    input.AddVirtualMouse();
    input.SetVirtualMousePosition({10, 10});  // steered by the gamepad: still the gamepad
    input.InjectMouseMotion({300, 200});      // the mouse
    input.InjectMouseButton(0, true);
    input.InjectKey(SDL_SCANCODE_W, false);
    input.InjectGamepadButton(SDL_CONTROLLER_BUTTON_START, true);  // back to the gamepad
    world.Step(5);
    // Only a change of scheme is reported. The drift of 0.1 is ignored, while the 0.9 on the right
    // stick and the release of W arrive when their scheme is already current.
    EXPECT_EQ(switches, (std::vector<std::string>{"Gamepad", "Keyboard&Mouse", "Gamepad"}));
    // The listener is a local and the component belongs to the world, which lives longer, so it
    // has to be removed here.
    playerInput->controlsChanged.RemoveListener(&listener, &Listener::On);
}

// On a high-density screen SDL measures the mouse in the window's points while the picture has more pixels:
// every position the game and the interface see is in the picture's pixels.
TEST(InputSystemScale, MousePositionsArriveInPixels) {
    // Each axis is scaled by pixels over window points: 799 * 1200 / 800 = 1198.5 and 1 * 900 /
    // 600 = 1.5. A window size of zero leaves the point as it is, since there is nothing to divide
    // by.
    struct Case {
        const char* what;
        Vec2 windowPoints, pixels, point, expected;  // expected: pixels from the top-left, as SDL's y runs
    } cases[] = {
        {"twice as dense", {1280, 720}, {2560, 1440}, {100, 50}, {200, 100}},
        {"one and a half", {800, 600}, {1200, 900}, {799, 1}, {1198.5f, 1.5f}},
        {"points are pixels", {1280, 720}, {1280, 720}, {640, 360}, {640, 360}},
        {"no window size known", {0, 0}, {1280, 720}, {30, 40}, {30, 40}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InputSystem::PointsToPixels(c.point, c.windowPoints, c.pixels), c.expected) << c.what;
    }

    // Through the event path: the device state and everyone listening to SDL's events get pixels.
    InputSystem input{InputSystem::Options{.useSDL = false}};
    input.SetScreenSize({2560, 1440});
    input.SetWindowPoints({1280, 720});
    std::vector<Vec2> heard;
    struct Listener {
        std::vector<Vec2>* heard;
        // Notes the coordinates as they stand in the event when listeners get it, which is after
        // the scaling.
        void On(const SDL_Event& e) {
            if (e.type == SDL_MOUSEMOTION) heard->push_back({float(e.motion.x), float(e.motion.y)});
            if (e.type == SDL_MOUSEBUTTONDOWN) heard->push_back({float(e.button.x), float(e.button.y)});
        }
    } listener{&heard};
    input.sdlEvent.AddListener(&listener, &Listener::On);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 1000;
    move.motion.y = 100;
    input.Feed(move);
    // The point (1000, 100) doubles to (2000, 200). The device state counts y upwards, giving 1440
    // - 200 = 1240, while the event heard below keeps SDL's downward 200.
    EXPECT_EQ(input.state().mousePosition, (Vec2{2000, 1440 - 200})) << "from the bottom-left, in pixels";
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 1279;
    press.button.y = 719;
    input.Feed(press);
    EXPECT_EQ(heard, (std::vector<Vec2>{{2000, 200}, {2558, 1438}}));
    input.sdlEvent.RemoveListener(&listener, &Listener::On);
}

TEST(InputActionAsset, MistakesNameTheFileAndTheFieldAndTheRestLoads) {
    testing::LogCapture log;
    // Holds three separate mistakes: a key that does not exist, an unknown action type, and a
    // composite with only its "up" part.
    auto asset = InputActionAsset::FromJson(R"({"maps": [{"name": "M", "actions": [
        {"name": "A", "type": "button", "bindings": [{"path": "keyboard/nokey"}, {"path": "keyboard/q"}]},
        {"name": "B", "type": "trigger", "bindings": [{"composite": "2DVector", "up": "keyboard/w"}]}]}]})",
                                            "assets/data/input/broken.json");
    ASSERT_TRUE(asset);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.json: /maps/0/actions/0/bindings/0/path: no such control"))
        << log.Text();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.json: /maps/0/actions/1/type")) << log.Text();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.json: /maps/0/actions/1/bindings/0/down")) << log.Text();
    // The bad binding is left out and keyboard/q stays. The numbers in the messages are places in
    // the file, so they still count the entry that was dropped.
    EXPECT_EQ(asset->FindAction("M/A")->bindings().size(), 1u);
    // An unknown type falls back to a button, and the action can still be found.
    EXPECT_EQ(asset->FindAction("B")->type(), InputActionType::Button);

    // Text that cannot be parsed gives no asset at all, and the error names the whole file as "/".
    EXPECT_EQ(InputActionAsset::FromJson("{not json", "bad.json"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad.json: /: not valid JSON"));
}

TEST(InputActionAsset, TheGamesActionsLoadCleanly) {
    testing::LogCapture log;
    auto asset = InputActionAsset::Load(std::string(RUNESIEGE_SOURCE_DIR) + "/assets/data/input/GameInput.json");
    ASSERT_TRUE(asset);
    // Counts lines of every level, so a mere warning about the game's file fails the test too.
    EXPECT_EQ(log.lines().size(), 0u) << log.Text();
    // Looked up with the map's name, so an action moved to another map is missed here just like a
    // renamed one.
    for (const char* name : {"PlayerMap/Fire", "PlayerMap/Reload", "PlayerMap/Pause", "PlayerMap/Move",
                             "PlayerMap/Skill", "PlayerMap/Point", "PlayerMap/Aim", "UI/Submit", "UI/Click",
                             "InputDetector/KBMUsed", "InputDetector/GamepadUsed"})
        EXPECT_NE(asset->FindAction(name), nullptr) << name;
    EXPECT_NE(asset->FindControlScheme("Keyboard&Mouse"), nullptr);
    EXPECT_NE(asset->FindControlScheme("Gamepad"), nullptr);
}

}  // namespace
}  // namespace rs
