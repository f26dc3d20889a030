/*
 * Opens the default sound device, owns the OpenAL objects made on it and plays one-shots through a
 * fixed pool of voices. Each opened device gets a new generation number, which clips and sources
 * store beside their OpenAL names; a name is valid only while that number matches. The newest
 * system becomes the current one, which sources and dying clips look up. Without a device the
 * system still works: requests for sources or buffers return 0, and playback calls do nothing.
 */
#include "engine/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace rs {
namespace {

AudioSystem*& CurrentSystem() {
    static AudioSystem* current = nullptr;
    return current;
}

// Counts from 1 across all systems, so 0 can stand for "no device" and two devices do not share a
// number.
std::uint64_t NextGeneration() {
    static std::uint64_t next = 0;
    return ++next;
}

// EFX functions are an extension, so they are looked up at run time and stay null until OpenDevice
// finds them.
struct Efx {
    LPALGENFILTERS genFilters = nullptr;
    LPALDELETEFILTERS deleteFilters = nullptr;
    LPALFILTERI filteri = nullptr;
    LPALFILTERF filterf = nullptr;
};
Efx& EfxCalls() {
    static Efx efx;
    return efx;
}

constexpr std::size_t kOneShotVoices = 16;

// While the device is looked for, the sound libraries underneath write their own findings to the terminal
// (every sound server and card tried and missing). Those lines say nothing a player can act on; the game's
// own line says whether it runs silent. The library's later messages are turned off by its log level.
class QuietTerminal {
public:
    QuietTerminal() {
        setenv("ALSOFT_LOGLEVEL", "0", 0);  // a level the user set stays
#if defined(__unix__) || defined(__APPLE__)
        // Text buffered before the switch still belongs on the terminal, so it is flushed first.
        std::fflush(stderr);
        _saved = dup(STDERR_FILENO);
        const int nowhere = open("/dev/null", O_WRONLY);
        // Output is redirected only if the old descriptor was saved; otherwise the destructor
        // could not restore it.
        if (_saved >= 0 && nowhere >= 0) dup2(nowhere, STDERR_FILENO);
        // dup2 made standard error its own copy, so this descriptor is no longer needed.
        if (nowhere >= 0) close(nowhere);
#endif
    }
    ~QuietTerminal() {
#if defined(__unix__) || defined(__APPLE__)
        if (_saved >= 0) {
            // Flushes what was buffered during the quiet time while it still goes to /dev/null,
            // before the terminal is restored.
            std::fflush(stderr);
            dup2(_saved, STDERR_FILENO);
            close(_saved);
        }
#endif
    }
    QuietTerminal(const QuietTerminal&) = delete;
    QuietTerminal& operator=(const QuietTerminal&) = delete;

private:
    int _saved = -1;
};

}  // namespace

AudioSystem* AudioSystem::Current() { return CurrentSystem(); }

AudioSystem::AudioSystem(Options options) {
    // Systems nest: the former current one is remembered and comes back when this one is
    // destroyed, so they should be destroyed in reverse order of creation.
    _previous = CurrentSystem();
    CurrentSystem() = this;
    if (!options.openDevice) {
        Log::Warning("Audio: sound is switched off for this run; the game runs silent");
        return;
    }
    // OpenDevice can fail with the device open but no context; CloseDevice then releases that half
    // and resets the state.
    if (!OpenDevice()) CloseDevice();
}

AudioSystem::~AudioSystem() {
    CloseDevice();
    if (CurrentSystem() == this) CurrentSystem() = _previous;
}

bool AudioSystem::OpenDevice() {
    ALCdevice* device = nullptr;
    {
        QuietTerminal quiet;
        device = alcOpenDevice(nullptr);
    }
    if (!device) {
        Log::Warning("Audio: no sound device could be opened; the game runs silent");
        return false;
    }
    // Stored before the context is tried, so that CloseDevice finds the device if a later step
    // fails.
    _device = device;
    ALCcontext* context = nullptr;
    {
        QuietTerminal quiet;
        context = alcCreateContext(device, nullptr);
    }
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        Log::Warning("Audio: the sound device could not be started; the game runs silent");
        return false;
    }
    _context = context;
    _generation = NextGeneration();
    if (alcIsExtensionPresent(device, "ALC_EXT_EFX")) {
        Efx& efx = EfxCalls();
        efx.genFilters = reinterpret_cast<LPALGENFILTERS>(alGetProcAddress("alGenFilters"));
        efx.deleteFilters = reinterpret_cast<LPALDELETEFILTERS>(alGetProcAddress("alDeleteFilters"));
        efx.filteri = reinterpret_cast<LPALFILTERI>(alGetProcAddress("alFilteri"));
        efx.filterf = reinterpret_cast<LPALFILTERF>(alGetProcAddress("alFilterf"));
        // All four functions are needed; if one is missing, or the filter type is refused,
        // `_lowPass` stays 0 and sounds play unfiltered.
        if (efx.genFilters && efx.deleteFilters && efx.filteri && efx.filterf) {
            ALuint filter = 0;
            efx.genFilters(1, &filter);
            efx.filteri(filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
            if (alGetError() == AL_NO_ERROR) _lowPass = filter;
        }
    }
    if (!_lowPass) Log::Warning("Audio: the sound device has no low-pass filter; music is not muffled in menus");
    alListenerf(AL_GAIN, _silenced ? 0.0f : _masterVolume);
    return true;
}

// The order matters: sources go before buffers, because OpenAL will not delete a buffer still
// attached to a source, and all objects go before the context they live in, which goes before its
// device. Each step checks its handle, so a half-opened or already closed system is accepted.
void AudioSystem::CloseDevice() {
    if (_context) {
        for (unsigned s : _sources) alDeleteSources(1, &s);
        for (unsigned s : _oneShots) alDeleteSources(1, &s);
        for (unsigned b : _buffers) alDeleteBuffers(1, &b);
        if (_lowPass) EfxCalls().deleteFilters(1, &_lowPass);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(_context));
    }
    if (_device) alcCloseDevice(static_cast<ALCdevice*>(_device));
    _sources.clear();
    _oneShots.clear();
    _buffers.clear();
    _lowPass = 0;
    _context = nullptr;
    _device = nullptr;
    // Generation 0 matches no uploaded buffer, so clips that outlive the device skip their
    // release.
    _generation = 0;
}

void AudioSystem::SetMasterVolume(float volume) {
    _masterVolume = std::clamp(volume, 0.0f, 1.0f);
    // While the window is out of focus the new volume is only stored; OnFocusChanged applies it on
    // return.
    if (_context) alListenerf(AL_GAIN, _silenced ? 0.0f : _masterVolume);
}

void AudioSystem::OnFocusChanged(bool focused) {
    _silenced = !focused;
    if (_context) alListenerf(AL_GAIN, _silenced ? 0.0f : _masterVolume);
}

unsigned AudioSystem::CreateSource() {
    if (!_context) return 0;
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    // A position of zero relative to the listener keeps the sound flat, wherever the listener is.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    _sources.push_back(source);
    return source;
}

void AudioSystem::DeleteSource(unsigned source) {
    auto it = std::find(_sources.begin(), _sources.end(), source);
    // Only sources handed out by CreateSource are deleted; the one-shot voices are kept in a
    // separate list and are left alone.
    if (it == _sources.end()) return;
    alDeleteSources(1, &source);
    _sources.erase(it);
}

unsigned AudioSystem::BufferOf(const AudioClip& clip) {
    if (!_context) return 0;
    // A clip is uploaded once per device. After a change of device the stored generation no longer
    // matches, so the samples are uploaded again.
    if (clip._buffer != 0 && clip._bufferGeneration == _generation) return clip._buffer;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, clip._channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip._samples.data(),
                 static_cast<ALsizei>(clip._samples.size() * sizeof(std::int16_t)), clip._sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        // The clip's stored buffer is left unchanged on failure, so the next play tries the upload
        // again.
        alDeleteBuffers(1, &buffer);
        Log::Error("Audio: the sound device refused the clip \"" + clip._name + "\"");
        return 0;
    }
    _buffers.push_back(buffer);
    clip._buffer = buffer;
    clip._bufferGeneration = _generation;
    return buffer;
}

void AudioSystem::ReleaseBuffer(unsigned buffer, std::uint64_t generation) {
    AudioSystem* system = CurrentSystem();
    // Clips are shared and may outlive the system or its device, whose closing has already deleted
    // the buffer. The generation also protects a newer device, where the same number may name
    // another clip's buffer.
    if (!system || !system->_context || system->_generation != generation) return;
    auto it = std::find(system->_buffers.begin(), system->_buffers.end(), buffer);
    if (it == system->_buffers.end()) return;
    // A source still holding the buffer would refuse the deletion: detach it first.
    for (unsigned s : system->_sources) {
        ALint b = 0;
        alGetSourcei(s, AL_BUFFER, &b);
        if (static_cast<unsigned>(b) == buffer) {
            alSourceStop(s);
            alSourcei(s, AL_BUFFER, 0);
        }
    }
    for (unsigned s : system->_oneShots) {
        ALint b = 0;
        alGetSourcei(s, AL_BUFFER, &b);
        if (static_cast<unsigned>(b) == buffer) {
            alSourceStop(s);
            alSourcei(s, AL_BUFFER, 0);
        }
    }
    alDeleteBuffers(1, &buffer);
    system->_buffers.erase(it);
}

void AudioSystem::SetSourceLowPass(unsigned source, float gainHF) {
    if (!_context || source == 0) return;
    // A negative gain means "no filter". Detaching also matters for reused one-shot voices, which
    // would otherwise keep the filter of their previous sound.
    if (gainHF < 0 || !_lowPass) {
        alSourcei(source, AL_DIRECT_FILTER, AL_FILTER_NULL);
        return;
    }
    // The source takes a copy of the filter's parameters when it is attached, so one filter object serves all.
    EfxCalls().filterf(_lowPass, AL_LOWPASS_GAIN, 1.0f);
    EfxCalls().filterf(_lowPass, AL_LOWPASS_GAINHF, std::clamp(gainHF, 0.0f, 1.0f));
    alSourcei(source, AL_DIRECT_FILTER, static_cast<ALint>(_lowPass));
}

void AudioSystem::PlayOneShot(const AudioClip& clip, float gain, float pitch, float lowPassGainHF) {
    if (!_context) return;
    unsigned buffer = BufferOf(clip);
    if (buffer == 0) return;
    // The voices are made at the first one-shot and then reused until the device closes.
    if (_oneShots.empty()) {
        _oneShots.resize(kOneShotVoices);
        alGenSources(static_cast<ALsizei>(kOneShotVoices), _oneShots.data());
        for (unsigned s : _oneShots) alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    }
    // A free voice if there is one, else the one started longest ago.
    unsigned voice = _oneShots[_nextOneShot];
    // The search starts at `_nextOneShot` and wraps round: from 14, with 14 and 15 busy and 0
    // free, it tries 14, 15, 0, picks 0 and leaves the next start at 1. If all 16 are busy, voice
    // 14 is cut off and the next start is 15.
    for (std::size_t i = 0; i < _oneShots.size(); ++i) {
        std::size_t index = (_nextOneShot + i) % _oneShots.size();
        ALint state = 0;
        alGetSourcei(_oneShots[index], AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) {
            voice = _oneShots[index];
            _nextOneShot = index;
            break;
        }
    }
    _nextOneShot = (_nextOneShot + 1) % _oneShots.size();
    // A voice taken over may still be playing, and OpenAL accepts a new buffer only on a stopped
    // or fresh source.
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(voice, AL_GAIN, gain);
    alSourcef(voice, AL_PITCH, pitch);
    SetSourceLowPass(voice, lowPassGainHF);
    alSourcePlay(voice);
}

}  // namespace rs
