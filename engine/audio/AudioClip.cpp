/*
 * Turns sound files and float samples into interleaved 16-bit clips. Load opens the file through
 * SDL, hands libsndfile a table of callbacks over that reader and decodes everything at once, so
 * the file is closed again before the clip is returned. FromSamples converts in memory. Neither
 * touches the sound device; a clip gets its device buffer later, from AudioSystem, and gives it
 * back on destruction.
 */
#include "engine/audio/AudioClip.h"

#include <SDL_rwops.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/AssetFile.h"

namespace rs {

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate)
    : _name(std::move(name)), _samples(std::move(samples)), _channels(channels), _sampleRate(sampleRate) {}

AudioClip::~AudioClip() {
    // A clip that was not uploaded still has buffer 0. The generation lets AudioSystem ignore a
    // buffer that belonged to a device closed since.
    if (_buffer != 0) AudioSystem::ReleaseBuffer(_buffer, _bufferGeneration);
}

namespace {
// libsndfile reading through SDL's file reader (AssetFile), so a sound inside the APK reads like any other.
SDL_RWops* Reader(void* user) { return static_cast<SDL_RWops*>(user); }
sf_count_t Length(void* user) { return SDL_RWsize(Reader(user)); }
sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    const int from = whence == SEEK_CUR ? RW_SEEK_CUR : whence == SEEK_END ? RW_SEEK_END : RW_SEEK_SET;
    return SDL_RWseek(Reader(user), offset, from);
}
sf_count_t Read(void* out, sf_count_t count, void* user) {
    // With an element size of 1, the element count SDL returns equals the byte count libsndfile
    // expects.
    return count <= 0 ? 0 : static_cast<sf_count_t>(SDL_RWread(Reader(user), out, 1, static_cast<std::size_t>(count)));
}
// Files are opened with SFM_READ only, so this just fills the table's slot and reports zero bytes
// written.
sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
sf_count_t Tell(void* user) { return SDL_RWtell(Reader(user)); }
SF_VIRTUAL_IO kReaderIO{Length, Seek, Read, Write, Tell};

/// Closes the reader once libsndfile is done with it.
struct ReaderCloser {
    // Load creates this guard before opening the libsndfile handle, so every return path closes
    // the reader, after sf_close where a handle exists.
    SDL_RWops* reader;
    ~ReaderCloser() {
        if (reader) SDL_RWclose(reader);
    }
};
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path) {
    std::string why;
    ReaderCloser reader{AssetFile::Open(path, &why)};
    if (!reader.reader) {
        Log::Error("Audio: cannot read the sound " + path.string() + ": " + why);
        return nullptr;
    }
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&kReaderIO, SFM_READ, &info, reader.reader);
    if (!file) {
        Log::Error("Audio: cannot read the sound " + path.string() + ": " + sf_strerror(nullptr));
        return nullptr;
    }
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0) {
        Log::Error("Audio: " + path.string() + ": expected a mono or stereo sound, found " +
                   std::to_string(info.channels) + " channels");
        sf_close(file);
        return nullptr;
    }
    std::vector<std::int16_t> samples(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
    sf_count_t read = sf_readf_short(file, samples.data(), info.frames);
    sf_close(file);
    // Fewer frames may be decoded than the header announced; the rest is cut off so that it does
    // not play as silence. A negative result counts as zero frames.
    samples.resize(static_cast<std::size_t>(std::max<sf_count_t>(read, 0)) * static_cast<std::size_t>(info.channels));
    return std::shared_ptr<AudioClip>(
        new AudioClip(path.stem().string(), std::move(samples), info.channels, info.samplerate));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::span<const float> samples, int channels,
                                                  int sampleRate) {
    if (channels < 1 || channels > 2 || sampleRate <= 0) {
        Log::Error("Audio: clip \"" + name + "\": expected 1 or 2 channels and a positive sample rate");
        channels = 1;
        sampleRate = 44100;
        // A bad format still yields a clip, not nullptr: an empty mono one of length 0.
        samples = {};
    }
    // An incomplete last frame is dropped: 5 samples in stereo become 4, which is 2 frames.
    std::vector<std::int16_t> pcm(samples.size() - samples.size() % static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < pcm.size(); ++i) {
        float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
        // Scaling by 32767 keeps both ends in range: 1 gives 32767, -1 gives -32767 and 0.5 rounds
        // to 16384.
        pcm[i] = static_cast<std::int16_t>(std::lround(s * 32767.0f));
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(pcm), channels, sampleRate));
}

}  // namespace rs
