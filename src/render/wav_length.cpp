/*
 * Walks the chunk headers up to the data chunk and divides its stated size by the byte rate
 * remembered from the format chunk, which therefore has to come first.
 */
#include "render/wav_length.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace gs::render {
namespace {

// Puts the least significant byte first: 0x44 0xAC 0x00 0x00 gives 44100. The result holds at most
// four bytes.
std::uint32_t little(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value |= std::uint32_t{bytes[i]} << (8 * i);
    return value;
}

} // namespace

std::optional<double> wavSeconds(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size())) return std::nullopt;
    if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    std::uint32_t byteRate = 0;
    // Chunks follow one another, each an id, a size and its bytes (padded to an even count).
    std::array<unsigned char, 8> head{};
    while (in.read(reinterpret_cast<char*>(head.data()), head.size())) {
        const std::uint32_t size = little(head.data() + 4, 4);
        if (std::memcmp(head.data(), "fmt ", 4) == 0) {
            std::array<unsigned char, 12> fmt{};
            // Twelve bytes reach exactly to the end of the byte rate, which starts at offset 8.
            if (size < fmt.size() || !in.read(reinterpret_cast<char*>(fmt.data()), fmt.size()))
                return std::nullopt;
            byteRate = little(fmt.data() + 8, 4);
            // Skips what is left of the chunk plus its padding: size 16 leaves 4 bytes, size 17
            // leaves 5 and one pad byte.
            in.seekg(static_cast<std::streamoff>(size - fmt.size() + (size & 1)), std::ios::cur);
        } else if (std::memcmp(head.data(), "data", 4) == 0) {
            if (byteRate == 0) return std::nullopt;
            // For example, 176400 bytes at 88200 per second last 2.0 seconds.
            return static_cast<double>(size) / byteRate;
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
    }
    return std::nullopt;
}

} // namespace gs::render
