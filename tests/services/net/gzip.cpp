/*
 * Compresses a whole buffer in one zlib call and returns the stream, or throws.
 */
#include "gzip.h"

#include <stdexcept>
#include <zlib.h>

namespace gs::test {

std::string gzip(std::string_view data) {
    z_stream z{};
    constexpr int kGzipWindow = 15 + 16; // the largest window, with a gzip wrapper
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    // deflateBound gives the worst-case size, so a single Z_FINISH call has room to complete; the
    // string is cut to the real length afterwards.
    std::string out(deflateBound(&z, static_cast<uLong>(data.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    // Released before the status check, so the throw cannot leak zlib's state.
    deflateEnd(&z);
    if (status != Z_STREAM_END) throw std::runtime_error("deflate failed");
    return out;
}

} // namespace gs::test
