/*
 * Decides whether a string may be opened as a web address, and renders addresses for log lines.
 * isOpenableUrl tests the string as a whole, then byte by byte, then splits off the scheme and the
 * authority, so the splitting steps see only characters of the address alphabet. The first broken
 * rule ends the check and supplies the reason. Nothing is decoded or rewritten: the text is
 * accepted as it stands or refused.
 */
#include "services/url_check.h"

#include "platform/log.h"

#include <cctype>
#include <cstdio>

namespace gs {
namespace {

// Returns false in every case, so a check can record its reason and leave in one statement; with a
// null why the reason is dropped.
bool fail(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return false;
}

// Plain range tests do not depend on the locale and accept a negative char, which std::isalpha
// does not.
bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The characters an address may carry outside %-escapes, less the two quotes, which a
// launcher's argument must not hold.
bool isAddressChar(char c) {
    if (isAsciiLetter(c) || isDigit(c)) return true;
    switch (c) {
    case '-':
    case '.':
    case '_':
    case '~': // unreserved
    case ':':
    case '/':
    case '?':
    case '#':
    case '[':
    case ']':
    case '@': // general delimiters
    case '!':
    case '$':
    case '&':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case ';':
    case '=': // sub-delimiters
    case '%':
        return true;
    default:
        return false;
    }
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts are needed: std::tolower is undefined for negative values other than EOF, and
        // a char above 0x7F can be negative.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Byte 0x0A becomes the four characters \x0A, which fit the buffer with their terminator.
std::string hexByte(unsigned char c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\x%02X", c);
    return buf;
}

// Checks every byte; returns false with the reason at the first one that may not appear.
bool checkCharacters(std::string_view url, std::string* why) {
    for (std::size_t i = 0; i < url.size(); ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (c < 0x20 || c == 0x7F)
            return fail(why, "control character " + hexByte(c) + " at " + std::to_string(i));
        if (c == ' ') return fail(why, "space at " + std::to_string(i));
        if (c == '"' || c == '\'') return fail(why, "quote at " + std::to_string(i));
        if (!isAddressChar(url[i]))
            return fail(why, "character " + (c >= 0x80 ? hexByte(c) : std::string(1, url[i])) +
                                 " not allowed in an address at " + std::to_string(i));
        // The length is tested first so that the two following bytes are read only when they
        // exist: in "a%4", i + 2 is 3, equal to the size, and the escape is refused.
        if (url[i] == '%' &&
            (i + 2 >= url.size() || !isHexDigit(url[i + 1]) || !isHexDigit(url[i + 2])))
            return fail(why, "malformed %-escape at " + std::to_string(i));
    }
    return true;
}

bool checkAuthority(std::string_view authority, std::string* why) {
    // Everything up to the last @ is user information and is dropped, so "user:pw@host:80" is
    // judged as "host:80" and the colon in front of the @ is not taken for the port's.
    if (auto at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    std::string_view host = authority;
    std::string_view port;
    // A bracketed host holds colons of its own, so the port is looked for after the ].
    // "[::1]:8080" splits into "[::1]" and "8080"; a bare "[]" counts as empty.
    if (host.starts_with('[')) {
        auto close = host.find(']');
        if (close == std::string_view::npos) return fail(why, "unclosed [ in host");
        port = host.substr(close + 1);
        host = host.substr(0, close + 1);
        if (!port.empty() && !port.starts_with(':')) return fail(why, "text after ] in host");
        if (!port.empty()) port.remove_prefix(1);
        if (host.size() <= 2) return fail(why, "empty host");
    } else {
        // The first colon ends the host. A second one lands in the port and fails the digit test,
        // as in "host:1:2".
        if (auto colon = host.find(':'); colon != std::string_view::npos) {
            port = host.substr(colon + 1);
            host = host.substr(0, colon);
        }
        if (host.empty()) return fail(why, "empty host");
        if (host.find_first_of("[]") != std::string_view::npos) return fail(why, "bracket in host");
    }
    // Limiting the length before converting keeps the value at 99999 or less, so the sum cannot
    // overflow. An empty port, as in "host:", passes as 0.
    if (port.size() > 5) return fail(why, "port out of range");
    unsigned value = 0;
    for (char c : port) {
        if (!isDigit(c)) return fail(why, "port is not a number");
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value > 65535) return fail(why, "port out of range");
    return true;
}

} // namespace

bool isOpenableUrl(std::string_view url, std::string* why) {
    if (url.empty()) return fail(why, "empty address");
    if (url.size() > kMaxUrlBytes)
        return fail(why, "address longer than " + std::to_string(kMaxUrlBytes) + " bytes");
    // A launched program could read a leading dash as an option. The scheme test would refuse such
    // an address too, but with a less telling reason.
    if (url.front() == '-') return fail(why, "address starts with a dash");
    if (!checkCharacters(url, why)) return false;

    const auto colon = url.find(':');
    if (colon == std::string_view::npos) return fail(why, "no scheme");
    const std::string_view scheme = url.substr(0, colon);
    if (!equalsIgnoringCase(scheme, "http") && !equalsIgnoringCase(scheme, "https"))
        return fail(why, "scheme is not http or https");

    std::string_view rest = url.substr(colon + 1);
    if (!rest.starts_with("//")) return fail(why, "no // after the scheme");
    rest.remove_prefix(2);
    // Without a path, query or fragment find_first_of gives npos and substr takes the whole rest;
    // "host?x=1" yields "host".
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    return checkAuthority(authority, why);
}

bool hasHttpsScheme(std::string_view url) {
    return url.size() >= 6 && equalsIgnoringCase(url.substr(0, 6), "https:");
}

bool admitUrlToOpen(std::string_view url, Logger& log) {
    std::string why;
    if (isOpenableUrl(url, &why)) return true;
    log.warning("refused to open address \"" + printableUrl(url) + "\": " + why);
    return false;
}

std::string printableUrl(std::string_view url) {
    constexpr std::size_t kShown = 200;
    std::string out;
    for (std::size_t i = 0; i < url.size() && i < kShown; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        // The limit counts input bytes, and an escaped byte grows to four characters, so up to 800
        // characters can come before the length note.
        if (c < 0x20 || c >= 0x7F)
            out += hexByte(c);
        else
            out += url[i];
    }
    if (url.size() > kShown) out += "... (" + std::to_string(url.size()) + " bytes)";
    return out;
}

} // namespace gs
