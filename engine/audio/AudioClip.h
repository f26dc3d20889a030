#pragma once
// A sound as 16-bit PCM in memory: decoded from a WAV or OGG file (through libsndfile) or made from samples
// (our synthesizer). Clips are shared assets: hold them by shared_ptr. The sound device's copy of the samples is
// made on first play and released with the clip or with the device.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace rs {

class AudioSystem;

class AudioClip {
public:
    /// Decodes a WAV or OGG file. nullptr, with a log error naming the file, when it cannot be read or has more
    /// than two channels.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path);
    /// A clip from samples in -1..1, interleaved when `channels` is 2 (values outside are clipped).
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::span<const float> samples, int channels,
                                                  int sampleRate);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return _name; }
    /// Seconds of sound at pitch 1.
    float length() const {
        return _sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(_sampleRate) : 0;
    }
    int channels() const { return _channels; }
    int sampleRate() const { return _sampleRate; }
    std::size_t frames() const { return _channels > 0 ? _samples.size() / static_cast<std::size_t>(_channels) : 0; }
    const std::vector<std::int16_t>& samples() const { return _samples; }

private:
    friend class AudioSystem;
    AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate);

    std::string _name;
    std::vector<std::int16_t> _samples;
    int _channels = 1;
    int _sampleRate = 44100;
    // The device buffer, valid while the device of `_bufferGeneration` is open.
    mutable unsigned _buffer = 0;
    mutable std::uint64_t _bufferGeneration = 0;
};

}  // namespace rs
