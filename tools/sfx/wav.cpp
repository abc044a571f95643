/*
 * Converts between samples and the bytes of a WAV file. encodeWav writes a fixed 44-byte header
 * followed by little-endian samples, and decodeWav accepts just that layout, so a change to the
 * header on one side must be made on the other.
 */
#include "sfx/wav.h"

#include <cstring>

namespace gs::sfx {

namespace {

// Writes the low byte first: 300 in two bytes becomes 0x2C, 0x01.
void put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// The caller must make sure that at + bytes does not pass the end of `in`; decodeWav does so with
// its size tests.
std::uint32_t get(const std::vector<std::uint8_t>& in, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= std::uint32_t{in[at + i]} << (8 * i);
    return value;
}

bool tagAt(const std::vector<std::uint8_t>& in, std::size_t at, const char* tag) {
    return in.size() >= at + 4 && std::memcmp(in.data() + at, tag, 4) == 0;
}

} // namespace

std::vector<std::uint8_t> encodeWav(const Wav& wav) {
    const auto dataBytes = static_cast<std::uint32_t>(wav.samples.size() * 2);
    const auto channels = static_cast<std::uint32_t>(wav.channels);
    const auto rate = static_cast<std::uint32_t>(wav.rate);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // Counts the bytes after this field, 44 - 8 plus the data: 100 samples give 200 data bytes and
    // 236 here.
    put(out, 36 + dataBytes, 4);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put(out, 16, 4);
    put(out, 1, 2); // PCM
    put(out, channels, 2);
    put(out, rate, 4);
    // Bytes per second, then bytes per frame: 44100 and 2 for mono at 22050.
    put(out, rate * channels * 2, 4);
    put(out, channels * 2, 2);
    put(out, 16, 2);
    putTag(out, "data");
    put(out, dataBytes, 4);
    for (std::int16_t s : wav.samples)
        put(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

std::optional<Wav> decodeWav(const std::vector<std::uint8_t>& in, std::string& error) {
    if (in.size() < 44 || !tagAt(in, 0, "RIFF") || !tagAt(in, 8, "WAVE") ||
        !tagAt(in, 12, "fmt ") || !tagAt(in, 36, "data")) {
        error = "not a canonical WAV file (RIFF, WAVE, fmt, data)";
        return std::nullopt;
    }
    if (get(in, 20, 2) != 1 || get(in, 34, 2) != 16) {
        error = "not 16-bit PCM";
        return std::nullopt;
    }
    const std::uint32_t dataBytes = get(in, 40, 4);
    // Widening first keeps the sum from wrapping where size_t has 64 bits. The equality also keeps
    // the sample loop below within `in`, and it refuses files with further chunks after the data.
    if (44 + std::size_t{dataBytes} != in.size()) {
        error = "data size " + std::to_string(dataBytes) + " does not match the file size " +
                std::to_string(in.size());
        return std::nullopt;
    }
    Wav wav;
    wav.channels = static_cast<int>(get(in, 22, 2));
    wav.rate = static_cast<int>(get(in, 24, 4));
    wav.samples.resize(dataBytes / 2);
    for (std::size_t i = 0; i < wav.samples.size(); ++i)
        wav.samples[i] = static_cast<std::int16_t>(get(in, 44 + 2 * i, 2));
    return wav;
}

} // namespace gs::sfx
