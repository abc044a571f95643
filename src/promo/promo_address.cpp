/*
 * usableAddress is the gate the other code asks before fetching or opening an address. It checks
 * size, scheme and characters first, then cuts out the authority and strips user part and port
 * until only the host is left, which must not be empty.
 */
#include "promo/promo_address.h"

#include "platform/application.h"

#include <cctype>

namespace gs::promo {
namespace {

constexpr std::size_t kMaxAddressBytes = 8192;

// Only `text` is lowered, so `prefix` must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

bool addressCharacter(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Rejects control characters, the space and every byte from 0x7f up, so non-ASCII text has to
    // arrive percent-encoded.
    if (u <= 0x20 || u >= 0x7f) return false;
    return c != '"' && c != '\'' && c != '<' && c != '>' && c != '\\' && c != '`';
}

} // namespace

bool usableAddress(std::string_view url) {
    if (url.size() > kMaxAddressBytes) return false;
    std::size_t rest = 0;
    if (startsWithNoCase(url, "https://"))
        rest = 8;
    else if (startsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    for (char c : url)
        if (!addressCharacter(c)) return false;
    const std::string_view afterScheme = url.substr(rest);
    const std::size_t hostEnd = afterScheme.find_first_of("/?#");
    std::string_view authority = afterScheme.substr(0, hostEnd);
    // The part up to the last '@' goes first, so that a colon in it is not taken for the start of
    // a port.
    if (auto at = authority.rfind('@'); at != std::string_view::npos)
        authority = authority.substr(at + 1);
    // "host:443" splits into host and port, and the port may hold digits only. A bracketed IPv6
    // host has colons of its own, so it skips this step.
    if (auto colon = authority.rfind(':');
        colon != std::string_view::npos && authority.find(']') == std::string_view::npos) {
        const std::string_view port = authority.substr(colon + 1);
        for (char c : port)
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        authority = authority.substr(0, colon);
    }
    return !authority.empty();
}

void openLink(Application& app, std::string_view url) {
    if (usableAddress(url)) app.urls().open(url);
}

std::string feedAddress(const Application& app) {
    std::string base = app.settings().promotion.serverBase;
    // Trailing slashes are dropped so that the join below yields exactly one.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + "/games/getjson";
}

} // namespace gs::promo
