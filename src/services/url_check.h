#pragma once
// Which addresses may be handed to the system's URL launcher or used as a server address.

#include <cstddef>
#include <string>
#include <string_view>

namespace gs {

class Logger;

// Longest address accepted, in bytes.
inline constexpr std::size_t kMaxUrlBytes = 8192;

// True for a well-formed http or https address (scheme in any letter case, non-empty host,
// numeric port if any, only characters an address may hold, valid %-escapes). Refused, with
// the reason in *why when why is not null: other schemes, a leading dash, control characters,
// whitespace, quotes, other characters outside the address alphabet, over kMaxUrlBytes.
bool isOpenableUrl(std::string_view url, std::string* why);

// True when url starts with "https:" in any letter case (says nothing about the rest).
bool hasHttpsScheme(std::string_view url);

// isOpenableUrl, with the refusal logged as a warning that names the address and the reason.
bool admitUrlToOpen(std::string_view url, Logger& log);

// The address made safe to put into a log line: control and non-ASCII bytes as \xNN, cut to
// a readable length.
std::string printableUrl(std::string_view url);

} // namespace gs
