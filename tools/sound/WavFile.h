#pragma once
// 16-bit PCM WAV files, written byte by byte so that the same samples always give the same file.

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace runesiege::tools {

/// Encodes mono samples in -1..1 (clamped) as a 16-bit PCM WAV file image.
std::vector<std::uint8_t> EncodeWav(std::span<const float> samples, int sampleRate);

/// Writes the bytes to `file`, creating folders. Throws std::runtime_error naming the file on failure.
void WriteFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

}  // namespace runesiege::tools
