#pragma once
// The sound device: one OpenAL Soft context and its listener, and the EFX low-pass used by AudioLowPassFilter.
// The application makes one AudioSystem and adds it to the runtime; while it exists it is
// AudioSystem::Current(), which AudioSource and AudioClip use to reach the device.
//
// Without a sound device (headless runs, CI, a machine with no output) the game runs silent: one warning is
// logged when the system is made, and every source still keeps its playing state by the clock (a clip "plays"
// for its length divided by its pitch, in real time), so game logic that waits for sounds behaves the same.
// Sources also work with no AudioSystem at all, silently.
#include <cstdint>
#include <vector>

#include "engine/core/Runtime.h"

namespace rs {

class AudioClip;

class AudioSystem : public EngineSystem {
public:
    struct Options {
        /// False: do not try the device at all (headless mode); the game runs silent.
        bool openDevice = true;
    };

    explicit AudioSystem(Options options);
    AudioSystem() : AudioSystem(Options{}) {}
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The system made last and still alive, or nullptr.
    static AudioSystem* Current();

    /// Whether sound is really heard (a device is open).
    bool hasDevice() const { return _device != nullptr; }
    /// Whether the device offers the EFX low-pass.
    bool hasLowPass() const { return _lowPass != 0; }
    /// The listener's gain over every sound, 0..1.
    void SetMasterVolume(float volume);
    float masterVolume() const { return _masterVolume; }
    /// While the application is out of the player's attention (window unfocused or minimised, app in the
    /// background) nothing is heard: the listener is silenced until the focus comes back.
    void OnFocusChanged(bool focused) override;
    bool silenced() const { return _silenced; }

    // --- for AudioSource and AudioClip ---
    /// A new device source (0 without a device). Sources are not positioned: the game's sounds are flat.
    unsigned CreateSource();
    void DeleteSource(unsigned source);
    /// The device buffer of a clip, made on first use (0 without a device).
    unsigned BufferOf(const AudioClip& clip);
    /// Attaches the low-pass with this high-frequency gain to a source, or removes it (gainHF < 0).
    void SetSourceLowPass(unsigned source, float gainHF);
    /// Plays a clip once on a pooled device source, beside whatever the caller's source plays.
    void PlayOneShot(const AudioClip& clip, float gain, float pitch, float lowPassGainHF);
    /// Identifies the open device; handles made under another generation are no longer valid.
    std::uint64_t generation() const { return _generation; }
    /// Frees a clip's buffer if the device that made it is still open.
    static void ReleaseBuffer(unsigned buffer, std::uint64_t generation);

private:
    bool OpenDevice();
    void CloseDevice();

    void* _device = nullptr;   // ALCdevice*
    void* _context = nullptr;  // ALCcontext*
    unsigned _lowPass = 0;     // EFX filter object
    std::uint64_t _generation = 0;
    float _masterVolume = 1;
    bool _silenced = false;
    std::vector<unsigned> _sources;
    std::vector<unsigned> _buffers;
    std::vector<unsigned> _oneShots;
    std::size_t _nextOneShot = 0;
    AudioSystem* _previous = nullptr;
};

}  // namespace rs
