#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace rs {

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate)
    : _name(std::move(name)), _samples(std::move(samples)), _channels(channels), _sampleRate(sampleRate) {}

AudioClip::~AudioClip() {
    if (_buffer != 0) AudioSystem::ReleaseBuffer(_buffer, _bufferGeneration);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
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
        samples = {};
    }
    std::vector<std::int16_t> pcm(samples.size() - samples.size() % static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < pcm.size(); ++i) {
        float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
        pcm[i] = static_cast<std::int16_t>(std::lround(s * 32767.0f));
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(pcm), channels, sampleRate));
}

}  // namespace rs
