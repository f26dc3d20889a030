/*
 * Turns a battle into a stream of inputs, frame lengths and state hashes, and runs such a stream
 * again to reach the same state. While a battle runs, input notes add records and the recorder's
 * render step counts frames, joining runs of equal length. A replay loads the battle scene from
 * the journal's start, applies input records as they come, ticks the runtime for frame records and
 * compares the scene's hash at hash records. What the replay reports as whole bytes and frames is
 * what the recorder needs to go on in the same file. Both sides read and write payload fields in
 * the same order, so a change to one needs the same change in the other.
 */
#include "app/RunJournal.h"

#include <SDL.h>

#include <bit>
#include <cstdio>
#include <deque>
#include <nlohmann/json.hpp>

#include "app/GameHost.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneHash.h"
#include "engine/core/Time.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/TextFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace app {
namespace {

using rs::JournalBytes;
// Used both to notice that the battle was left and to load the scene for a replay.
constexpr const char* kBattleScene = "Battle";

/// The entity's path from its root ("Canvas/Menu/Take"), written into `path`, whose room is reused.
void EntityPathInto(std::string& path, const rs::Entity& e) {
    path.assign(e.name());
    // Climbs from the entity to the root, putting a slash and then the parent's name in front:
    // "Take" becomes "Menu/Take", then "Canvas/Menu/Take".
    for (const rs::Entity* p = e.parent(); p; p = p->parent()) {
        path.insert(0, 1, '/');
        path.insert(0, p->name());
    }
}

// Sixteen digits with leading zeros, so 255 gives "00000000000000ff". As text the hash keeps all
// 64 bits in JSON readers that hold numbers as doubles.
std::string Hex(std::uint64_t v) {
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

}  // namespace

/// Stands in for the host application during a replay: it answers as the recorded host did.
class ReplayHost : public rs::HostBridge {
public:
    explicit ReplayHost(bool created) : _created(created) {}
    bool Create(const std::string&, std::string*) override {
        _created = true;
        return true;
    }
    bool Created() const override { return _created; }
    // Nothing is carried out here: what the recorded host sent back comes from the journal's Host
    // records through Post.
    bool Call(const std::string&, std::span<const std::string>, std::string*) override { return true; }
    // Hands out the recorded answers in the order they were queued. With the queue empty the last
    // answer is repeated, and before the first one the answer is true.
    bool NetworkReachable() override {
        if (_network.empty()) return _lastNetwork;
        _lastNetwork = _network.front();
        _network.pop_front();
        return _lastNetwork;
    }
    void QueueNetwork(bool reachable) { _network.push_back(reachable); }

private:
    bool _created;
    std::deque<bool> _network;
    bool _lastNetwork = true;
};

// --- the live host, recorded ---

bool RecordingHost::NetworkReachable() {
    // One record for each question, so that a replay asking the same questions takes the same
    // answers in step.
    const bool reachable = _inner.NetworkReachable();
    _recorder.NoteNetwork(reachable);
    return reachable;
}

void RecordingHost::Advance(float realSeconds) {
    _inner.Advance(realSeconds);
    // The message is noted before it is posted on, because the move leaves nothing dependable in
    // it to record.
    for (rs::HostMessage& m : _inner.TakeMessages()) {
        _recorder.NoteHostMessage(m);
        Post(std::move(m));
    }
}

// --- recorder ---

JournalRecorder::JournalRecorder(GameHost& host, std::filesystem::path file) : _host(host), _file(std::move(file)) {
    // Recording a frame allocates nothing: the buffers are made once.
    _payload.reserve(64);
    _event.reserve(256);
    _path.reserve(256);
    // These registrations hand out pointers to this recorder, so it must not move, and the
    // destructor has to undo each of them.
    host.runtime().AddSystem(*this);
    host.SetRecorder(this);
    host.input().sdlEvent.AddListener(this, &JournalRecorder::NoteSdlEvent);
    host.runtime().activeSceneChanged.AddListener(this, &JournalRecorder::OnSceneChanged);
}

JournalRecorder::~JournalRecorder() {
    _host.input().sdlEvent.RemoveListener(this, &JournalRecorder::NoteSdlEvent);
    _host.runtime().activeSceneChanged.RemoveListener(this, &JournalRecorder::OnSceneChanged);
    _host.SetRecorder(nullptr);
    _host.runtime().RemoveSystem(*this);
    // False keeps the file: a battle cut short by the program's end can still be continued.
    Stop(false);
}

void JournalRecorder::BattleStarting() {
    if (_paused) return;
    // An earlier journal must be closed before the same path is created anew. This also clears
    // _inBattle, which is set again just below.
    Stop(false);
    _inBattle = true;
    const JournalStart start = JournalStart::Capture();
    std::string error;
    if (!_writer.Create(_file, start.ToJson(), &error)) {
        rs::Log::Warning("Run journal: the battle is not recorded: " + error);
        return;
    }
    _frame = 0;
    _hashedFrame = 0;
    _pendingFrames = 0;
    _lastFlush = rs::Time::unscaledTime();
}

void JournalRecorder::OnSceneChanged(rs::Scene* oldScene, rs::Scene* newScene) {
    // Only a change away from the battle scene matters. While paused the scene changes belong to a
    // replay, and acting on them could remove the journal being played.
    if (_paused || !oldScene || oldScene->name() != kBattleScene) return;
    // From battle to battle the file must stay: it now belongs to the new battle that
    // BattleStarting opened it for.
    if (newScene && newScene->name() == kBattleScene) return;
    // The battle was left through its end: nothing is left to continue.
    Stop(true);
}

// Writes the waiting frames before closing, or they would be lost, and removes the file only once
// it is closed, as some platforms refuse to delete an open one. Since _inBattle is cleared either
// way, a second call with `remove` does not delete a journal that an earlier call chose to keep.
void JournalRecorder::Stop(bool remove) {
    if (_writer.isOpen()) {
        CloseFrames();
        _writer.Close();
    }
    if (remove && _inBattle) {
        std::error_code ec;
        std::filesystem::remove(_file, ec);
    }
    _inBattle = false;
}

// Frames already run are written first, so the new record lands after them and before the frame it
// belongs to. The payload must not be a view of _payload, which CloseFrames overwrites; that is
// why the other records use _event.
void JournalRecorder::Add(JournalKind kind, std::string_view payload) {
    CloseFrames();
    _writer.Add(static_cast<std::uint8_t>(kind), payload);
}

// Writes the waiting run of equal frames as one record: 90 frames of 0.016 s become a count of 90
// and one float. With none waiting it writes nothing, so it can be called before any record.
void JournalRecorder::CloseFrames() {
    if (_pendingFrames == 0) return;
    _payload.clear();
    JournalBytes::PutVarint(_payload, _pendingFrames);
    JournalBytes::PutFloat(_payload, _pendingSeconds);
    _pendingFrames = 0;
    _writer.Add(static_cast<std::uint8_t>(JournalKind::Frames), _payload);
}

void JournalRecorder::NotePointer(PointerPhase phase, int pointerId, rs::Vec2 at) {
    if (!recording()) return;
    _event.clear();
    _event.push_back(static_cast<char>(phase));
    // The shift keeps the mouse small: -1 is stored as 0 and finger 0 as 1. Without it, -1 would
    // turn into the largest 64-bit number. Apply takes the 1 off again.
    JournalBytes::PutVarint(_event, static_cast<std::uint64_t>(pointerId + 1));  // the mouse is -1
    JournalBytes::PutFloat(_event, at.x);
    JournalBytes::PutFloat(_event, at.y);
    Add(JournalKind::Pointer, _event);
}

void JournalRecorder::NoteTouch(int finger, int phase, rs::Vec2 at) {
    if (!recording()) return;
    _event.clear();
    _event.push_back(static_cast<char>(phase));
    JournalBytes::PutVarint(_event, static_cast<std::uint64_t>(finger));
    JournalBytes::PutFloat(_event, at.x);
    JournalBytes::PutFloat(_event, at.y);
    Add(JournalKind::Touch, _event);
}

void JournalRecorder::NotePress(const rs::Entity& button) {
    if (!recording()) return;
    // A path still means something in another run of the game, where the button's address does
    // not.
    EntityPathInto(_path, button);
    _event.clear();
    JournalBytes::PutString(_event, _path);
    Add(JournalKind::Press, _event);
}

void JournalRecorder::NoteSdlEvent(const SDL_Event& event) {
    if (!recording()) return;
    // The event is added before the flush below, so the journal on the disk includes the one that
    // announced the background.
    if (std::optional<std::string> p = EncodeSdlEvent(event)) Add(JournalKind::Sdl, *p);
    // The app may be ended in the background without a word: what was played so far is kept.
    if (event.type == SDL_APP_WILLENTERBACKGROUND || event.type == SDL_APP_TERMINATING) Flush();
}

void JournalRecorder::NoteHostMessage(const rs::HostMessage& m) {
    if (!recording()) return;
    std::string p;
    JournalBytes::PutString(p, m.target);
    JournalBytes::PutString(p, m.method);
    JournalBytes::PutString(p, m.argument);
    Add(JournalKind::Host, p);
}

void JournalRecorder::NoteNetwork(bool reachable) {
    if (!recording()) return;
    // The count makes this one byte long even for zero; built from a C string, '\0' would give an
    // empty payload.
    Add(JournalKind::Network, std::string(1, reachable ? '\1' : '\0'));
}

void JournalRecorder::Flush() {
    if (!_writer.isOpen()) return;
    // Splits a run of equal frames in two, which changes nothing for a replay: 100 and then 80
    // frames play like 180.
    CloseFrames();
    _writer.Flush();
    _lastFlush = rs::Time::unscaledTime();
}

bool JournalRecorder::GoOn(std::uint64_t wholeBytes, std::uint64_t frame) {
    std::string error;
    if (!_writer.Reopen(_file, wholeBytes, &error)) {
        rs::Log::Warning("Run journal: the continued battle is not recorded: " + error);
        return false;
    }
    _inBattle = true;
    // The count goes on from the replay, because a later replay counts from the battle's start and
    // compares its count with each hash record. After 540 replayed frames, the next regular hash
    // must name frame 720.
    _frame = frame;
    // The frame counts as hashed, so a Close before any new frame adds no further hash.
    _hashedFrame = frame;
    _pendingFrames = 0;
    std::string p;
    JournalBytes::PutVarint(p, frame);
    _writer.Add(static_cast<std::uint8_t>(JournalKind::Handover), p);
    Flush();
    return true;
}

void JournalRecorder::OnRender() {
    if (!recording()) return;
    const float seconds = rs::Time::unscaledDeltaTime();
    // The comparison is exact on purpose, as a replay must tick with the very same lengths.
    // Lengths of 0.016, 0.016 and 0.017 give a record of two frames, then one of a single frame.
    if (_pendingFrames > 0 && seconds != _pendingSeconds) CloseFrames();
    _pendingSeconds = seconds;
    ++_pendingFrames;
    ++_frame;
    // A hash after the first frame, every few seconds, and with every flush: a replay checks each of them, and
    // the last one is the moment a continued battle must reach.
    const bool flushDue = rs::Time::unscaledTime() - _lastFlush >= kFlushEverySeconds;
    // The hash goes in before the flush, so that a journal cut off after it still ends in a state
    // that can be checked.
    if (_frame == 1 || _frame % kHashEveryFrames == 0 || flushDue) AddHash();
    if (flushDue) Flush();
}

void JournalRecorder::AddHash() {
    _event.clear();
    JournalBytes::PutVarint(_event, _frame);
    JournalBytes::PutU64(_event, rs::SceneHash::Of(_host.runtime()));
    // The clock is stored by its bits, so the double comes back exactly. CheckHash reads frame,
    // hash and time in this order.
    JournalBytes::PutU64(_event, std::bit_cast<std::uint64_t>(rs::Time::time()));
    Add(JournalKind::Hash, _event);
    _hashedFrame = _frame;
}

// Leaves the writer open; it is closed by Stop. A frame that OnRender has just hashed is not
// hashed twice.
void JournalRecorder::Close() {
    if (!recording()) return;
    // Between frames: the state the last frame ended in is the moment a continue reaches.
    if (_hashedFrame != _frame) AddHash();
    Flush();
}

void JournalRecorder::OnFocusChanged(bool focused) {
    if (!focused) Flush();
}

// --- replay ---

std::string ReplayResult::ToJson() const {
    nlohmann::json j;
    j["ok"] = ok;
    j["error"] = error;
    j["frames"] = frames;
    j["hashesChecked"] = hashesChecked;
    j["hash"] = Hex(hash);
    j["battleSeconds"] = battleSeconds;
    j["tornTail"] = tornTail;
    return j.dump(2);
}

JournalReplay::JournalReplay(GameHost& host) : _host(host) {}
// Defined here because destroying the unique_ptr needs the full ReplayHost, which the header only
// declares.
JournalReplay::~JournalReplay() = default;

// Refuses an unreadable file, a bad header or an unknown record kind before anything in the game
// is touched. The payloads are not looked into yet; damage there shows up during Run. Run relies
// on an Open that returned true.
bool JournalReplay::Open(const std::filesystem::path& file, std::string* error) {
    std::string why;
    std::optional<rs::JournalContents> contents = rs::JournalFile::Read(file, &why);
    if (!contents) {
        if (error) *error = why;
        return false;
    }
    _start = JournalStart::FromJson(contents->header, &why);
    if (!_start) {
        if (error) *error = file.string() + ": " + why;
        return false;
    }
    for (std::size_t i = 0; i < contents->records.size(); ++i) {
        const rs::JournalRecord& r = contents->records[i];
        // The range test relies on Frames being the first kind and Handover the last, without
        // gaps. A kind added at the end must become the new upper bound.
        if (r.type < static_cast<std::uint8_t>(JournalKind::Frames) ||
            r.type > static_cast<std::uint8_t>(JournalKind::Handover)) {
            if (error)
                *error = file.string() + ": record " + std::to_string(i) + " is of an unknown kind " +
                         std::to_string(r.type);
            return false;
        }
    }
    _contents = std::move(*contents);
    return true;
}

void JournalReplay::FeedFrameEvents() {
    // Live events are held back: the window still answers, and a request to quit still quits.
    SDL_Event live;
    // A replay may run where SDL's events were not started; then there is no live queue to empty.
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
        while (SDL_PollEvent(&live)) {
            if (live.type == SDL_QUIT) _host.runtime().Quit();
        }
    }
    for (const SDL_Event& e : _frameEvents) {
        // For these two types the timestamp alone decides: nonzero is passed on as connected, zero
        // as not connected, whichever of the types it is.
        if (e.type == SDL_CONTROLLERDEVICEADDED || e.type == SDL_CONTROLLERDEVICEREMOVED) {
            _host.input().InjectGamepadConnected(e.cdevice.timestamp != 0);
        } else {
            _host.input().Feed(e);
        }
    }
    // Emptied so that the next frame does not get the same events again.
    _frameEvents.clear();
}

bool JournalReplay::CheckHash(const rs::JournalRecord& record, ReplayResult& result) {
    rs::JournalReader r(record.payload);
    const std::uint64_t frame = r.Varint();
    const std::uint64_t hash = r.U64();
    const double time = std::bit_cast<double>(r.U64());
    if (!r.ok()) {
        result.error = "a state hash record is damaged";
        return false;
    }
    // A hash only means something at its own frame, so a count that does not match is reported as
    // such and not as a differing state.
    if (frame != _frame) {
        result.error =
            "the state hash of frame " + std::to_string(frame) + " comes after frame " + std::to_string(_frame);
        return false;
    }
    ++result.hashesChecked;
    const std::uint64_t now = rs::SceneHash::Of(_host.runtime());
    if (now == hash) return true;
    char text[160];
    std::snprintf(text, sizeof text, "the state differs at frame %llu (battle time %.3f s recorded, %.3f s replayed)",
                  static_cast<unsigned long long>(frame), time, rs::Time::time());
    result.error = text;
    return false;
}

void JournalReplay::Apply(const rs::JournalRecord& record) {
    rs::JournalReader r(record.payload);
    switch (static_cast<JournalKind>(record.type)) {
        case JournalKind::Pointer: {
            const auto phase = static_cast<PointerPhase>(r.U8());
            const int id = static_cast<int>(r.Varint()) - 1;
            const rs::Vec2 at{r.Float(), r.Float()};
            if (r.ok()) _host.Pointer(id, phase, at);
            break;
        }
        case JournalKind::Touch: {
            const auto phase = static_cast<rs::InputSystem::TouchPhase>(r.U8());
            const int finger = static_cast<int>(r.Varint());
            const rs::Vec2 at{r.Float(), r.Float()};
            if (r.ok()) _host.Touch(finger, phase, at);
            break;
        }
        case JournalKind::Press: {
            const std::string path = r.String();
            const rs::Scene* scene = _host.runtime().activeScene();
            rs::Entity* e = scene ? scene->Find(path) : nullptr;
            rs::Button* button = e ? e->GetComponent<rs::Button>() : nullptr;
            if (button) {
                _host.Press(*button);
            } else {
                rs::Log::Warning("Run journal: the button \"" + path + "\" it pressed is not in the scene");
            }
            break;
        }
        case JournalKind::Sdl: {
            SDL_Event e;
            if (DecodeSdlEvent(record.payload, e)) _frameEvents.push_back(e);
            break;
        }
        case JournalKind::Host: {
            rs::HostMessage m;
            m.target = r.String();
            m.method = r.String();
            m.argument = r.String();
            if (r.ok() && _replayHost) _replayHost->Post(std::move(m));
            break;
        }
        case JournalKind::Network:
            if (_replayHost) _replayHost->QueueNetwork(r.U8() != 0);
            break;
        default: break;
    }
}

ReplayResult JournalReplay::Run() {
    ReplayResult result;
    result.tornTail = _contents.tornTail;
    // Where a continued battle goes on recording: after the last frame played (events of a frame the recorded
    // game never finished are dropped with it).
    result.wholeBytes = 4 + 4 + _contents.header.size() + 4;
    if (!_start) {
        result.error = "no journal is open";
        return result;
    }
    rs::Runtime& runtime = _host.runtime();
    rs::HostBridge* liveHost = rs::HostBridge::Current();
    if (_start->host) _replayHost = std::make_unique<ReplayHost>(_start->hostCreated);
    // Null when the battle was recorded without a host, so that a host present now does not answer
    // in its place.
    rs::HostBridge::SetCurrent(_replayHost.get());
    _host.SetReplaying(true);
    rs::Preferences::SetAutoSave(false);  // the settings the battle started with, in memory only
    _host.input().SetEventSource([this] { FeedFrameEvents(); });

    std::string why;
    // The start is applied from inside the scene load, before the battle is built. The callback
    // can only report through `why`, so a text left there counts as failure below.
    _host.SetBeforeBattle([this, &why] {
        if (!_start->Apply(&why)) rs::Log::Warning("Run journal: " + why);
    });
    const bool loaded = runtime.LoadSceneNow(kBattleScene);
    // Cleared at once, as the callback refers to a local variable of this method.
    _host.SetBeforeBattle(nullptr);
    _frame = 0;
    bool good = loaded;
    if (!loaded) result.error = "the battle scene could not be loaded";
    if (good && !why.empty()) {
        result.error = why;
        good = false;
    }
    for (std::size_t i = 0; good && i < _contents.records.size() && !runtime.quitRequested(); ++i) {
        const rs::JournalRecord& record = _contents.records[i];
        switch (static_cast<JournalKind>(record.type)) {
            case JournalKind::Frames: {
                rs::JournalReader r(record.payload);
                const std::uint64_t count = r.Varint();
                const float seconds = r.Float();
                if (!r.ok()) {
                    result.error = "a frame record is damaged";
                    good = false;
                    // Leaves only the switch; the loop ends because `good` is now false.
                    break;
                }
                for (std::uint64_t n = 0; n < count && !runtime.quitRequested(); ++n) {
                    runtime.Tick(seconds);
                    ++_frame;
                }
                // Input records do not move this mark. If a Frames record ends at byte 900 and a
                // lone Pointer record follows up to 915, recording goes on from 900.
                result.wholeBytes = record.end;
                break;
            }
            case JournalKind::Hash:
                good = CheckHash(record, result);
                if (good) result.wholeBytes = record.end;
                break;
            case JournalKind::Handover: result.wholeBytes = record.end; break;
            default: Apply(record); break;
        }
    }

    _host.input().SetEventSource(nullptr);
    _host.SetReplaying(false);
    rs::Preferences::SetAutoSave(true);
    rs::HostBridge::SetCurrent(liveHost);
    _replayHost.reset();
    result.frames = _frame;
    result.hash = rs::SceneHash::Of(runtime);
    result.battleSeconds = rs::Time::time();
    result.ok = good;
    if (!good) rs::Log::Warning("Run journal: the replay stopped: " + result.error);
    return result;
}

bool JournalCanContinue(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return false;
    std::string why;
    std::optional<rs::JournalContents> contents = rs::JournalFile::Read(file, &why);
    std::optional<JournalStart> start;
    if (contents) {
        start = JournalStart::FromJson(contents->header, &why);
        // The same inputs lead to the same state only when the game's code is the same, so another
        // build's journal is turned down.
        if (start && start->build != GameBuild()) {
            why = "it was recorded by " + start->build + ", not by this build (" + GameBuild() + ")";
            start.reset();
        }
    }
    if (start) return true;
    // Moved away so that the next battle does not overwrite it and the title does not meet it
    // again.
    const std::filesystem::path aside = rs::TextFile::KeepAside(file);
    rs::Log::Warning("Run journal: the last battle cannot be continued: " + why + "; " +
                     (aside.empty() ? std::string("it could not be moved aside") : "kept as " + aside.string()));
    return false;
}

}  // namespace app
