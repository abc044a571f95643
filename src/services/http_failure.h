#pragma once
// The wording of failed requests, shared by every Http so that logs read the same.

#include <string>
#include <string_view>

namespace gs {

inline std::string httpFailure(std::string_view url, std::string_view reason) {
    return "GET " + std::string(url) + " failed: " + std::string(reason);
}

inline std::string httpStatusFailure(std::string_view url, long status) {
    return httpFailure(url, "HTTP " + std::to_string(status));
}

} // namespace gs
