/*
 * Keeps an address only once the shared check admits it; refusals return false.
 */
#include "services/recording_url_opener.h"

#include "services/url_check.h"

namespace gs {

bool RecordingUrlOpener::open(std::string_view url) {
    if (!admitUrlToOpen(url, log_)) return false;
    opened_.emplace_back(url);
    return true;
}

} // namespace gs
