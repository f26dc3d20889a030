#pragma once
// The run journal: every battle is recorded as it is played (JournalFormat.h says what a journal holds), so that
// it can be played again to the same state: after the phone ended the game in the background (the title offers
// "Continue"), for a bug report (runesiege --replay FILE), and in CI (stored journals must still end in the
// state they recorded).
//
// The recorder starts when the battle scene is built and stops when the battle is left; a battle that ends
// removes its journal. It flushes every few seconds and whenever the game loses the player's attention (the app
// going to the background), so a kill loses at most the last seconds.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/JournalFormat.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/JournalFile.h"

namespace rs {
class Entity;
class Scene;
}  // namespace rs

namespace app {

class GameHost;
class ReplayHost;

/// The name of the journal in the persistent-data folder.
inline constexpr char kJournalFileName[] = "run.journal";

/// Records the battles of one GameHost. An engine system: it closes each frame after the picture.
class JournalRecorder : public rs::EngineSystem {
public:
    /// Frames between two state hashes.
    static constexpr std::uint64_t kHashEveryFrames = 180;
    /// Real seconds between two flushes to the disk.
    static constexpr double kFlushEverySeconds = 2.0;

    JournalRecorder(GameHost& host, std::filesystem::path file);
    ~JournalRecorder() override;
    JournalRecorder(const JournalRecorder&) = delete;
    JournalRecorder& operator=(const JournalRecorder&) = delete;

    const std::filesystem::path& file() const { return _file; }
    bool recording() const { return _writer.isOpen() && !_paused; }
    /// Frames of the battle recorded so far.
    std::uint64_t frames() const { return _frame; }

    // --- what the host tells it ---
    /// The battle scene is about to be built: a new journal starts (replacing an unfinished one).
    void BattleStarting();
    /// A scene replaced another: leaving the battle ends its journal.
    void OnSceneChanged(rs::Scene* oldScene, rs::Scene* newScene);
    void NotePointer(PointerPhase phase, int pointerId, rs::Vec2 at);
    void NoteTouch(int finger, int phase, rs::Vec2 at);
    void NotePress(const rs::Entity& button);
    void NoteSdlEvent(const SDL_Event& event);
    void NoteHostMessage(const rs::HostMessage& message);
    void NoteNetwork(bool reachable);

    /// Appends what is in memory and flushes it to the disk (at any moment: the app going to the background).
    void Flush();
    /// Between frames, when the program ends: the state hash of the last frame, then a flush. The journal
    /// stays (the battle was not finished).
    void Close();
    /// While paused (a replay runs) nothing is recorded.
    void SetPaused(bool paused) { _paused = paused; }
    /// Goes on recording into a journal that a replay just played to its end, after its `wholeBytes` bytes,
    /// from frame `frame` on.
    bool GoOn(std::uint64_t wholeBytes, std::uint64_t frame);

    void OnRender() override;
    void OnFocusChanged(bool focused) override;

private:
    void Add(JournalKind kind, std::string_view payload);
    void AddHash();
    void CloseFrames();
    void Stop(bool remove);

    GameHost& _host;
    std::filesystem::path _file;
    rs::JournalWriter _writer;
    std::string _payload;  // reused: the frames record
    std::string _event;    // reused: the other records
    std::string _path;     // reused: the pressed button's path
    bool _paused = false;
    bool _inBattle = false;
    std::uint64_t _frame = 0;
    std::uint64_t _hashedFrame = 0;
    std::uint64_t _pendingFrames = 0;
    float _pendingSeconds = 0;
    double _lastFlush = 0;
};

/// What a replay ended in.
struct ReplayResult {
    bool ok = false;           ///< the journal played to its end and every hash matched
    std::string error;         ///< why not: the file refused, or the first frame whose state differed
    std::uint64_t frames = 0;  ///< frames played
    std::uint64_t hashesChecked = 0;
    std::uint64_t hash = 0;    ///< the state at the end
    double battleSeconds = 0;  ///< the battle's scaled clock at the end
    bool tornTail = false;     ///< the journal's last record was cut off (and left out)
    std::uint64_t wholeBytes = 0;

    std::string ToJson() const;
};

/// Plays a journal back into a GameHost: the battle scene is built from the journal's start and every frame is
/// run with its recorded length and inputs, as fast as the machine goes.
class JournalReplay {
public:
    explicit JournalReplay(GameHost& host);
    ~JournalReplay();
    JournalReplay(const JournalReplay&) = delete;
    JournalReplay& operator=(const JournalReplay&) = delete;

    /// Reads and checks a journal. False with `error` (naming the file and what is wrong) when it cannot be
    /// played.
    bool Open(const std::filesystem::path& file, std::string* error);
    const JournalStart& start() const { return *_start; }
    const rs::JournalContents& contents() const { return _contents; }

    /// Plays the whole journal. Live input is held back meanwhile; the host application, if any, is stood in
    /// for by the recorded answers, and put back at the end.
    ReplayResult Run();

private:
    void FeedFrameEvents();
    bool CheckHash(const rs::JournalRecord& record, ReplayResult& result);
    void Apply(const rs::JournalRecord& record);

    GameHost& _host;
    rs::JournalContents _contents;
    std::optional<JournalStart> _start;
    std::unique_ptr<ReplayHost> _replayHost;
    std::vector<SDL_Event> _frameEvents;
    std::uint64_t _frame = 0;
};

/// Whether a journal of an unfinished battle lies at `file` and can be continued. A damaged one is logged (why),
/// kept aside under a new name, and not offered.
bool JournalCanContinue(const std::filesystem::path& file);

/// The live host application, with every answer it gives noted in the journal.
class RecordingHost : public rs::HostBridge {
public:
    RecordingHost(rs::HostBridge& inner, JournalRecorder& recorder) : _inner(inner), _recorder(recorder) {}
    bool Create(const std::string& className, std::string* error) override { return _inner.Create(className, error); }
    bool Created() const override { return _inner.Created(); }
    bool Call(const std::string& method, std::span<const std::string> args, std::string* error) override {
        return _inner.Call(method, args, error);
    }
    bool NetworkReachable() override;
    void Advance(float realSeconds) override;
    rs::HostBridge* Underlying() override { return _inner.Underlying(); }

private:
    rs::HostBridge& _inner;
    JournalRecorder& _recorder;
};

}  // namespace app
