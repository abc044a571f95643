#pragma once
// 16-bit PCM WAV files in memory: the bytes the generator writes and the samples tests read.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gs::sfx {

struct Wav {
    int rate = 22050;
    int channels = 1;
    std::vector<std::int16_t> samples; // interleaved when there is more than one channel
};

std::vector<std::uint8_t> encodeWav(const Wav& wav);

// The samples of a canonical 16-bit PCM file (a RIFF header, "fmt " and "data"), or nothing with
// `error` saying what is wrong with it.
std::optional<Wav> decodeWav(const std::vector<std::uint8_t>& bytes, std::string& error);

} // namespace gs::sfx
