#pragma once
// Addresses taken from a downloaded promotion document are used only when they are
// well-formed http or https addresses: anything else is neither fetched nor opened.

#include <string>
#include <string_view>

namespace gs {
class Application;
class UrlOpener;
} // namespace gs

namespace gs::promo {

// An http or https scheme in any letter case, "://", a non-empty host, and only printable
// characters without spaces, quotes or angle brackets; at most 8192 bytes.
bool usableAddress(std::string_view url);

// Opens url in the system's browser when it is usable; nothing otherwise.
void openLink(Application& app, std::string_view url);

// The address of the main promotion document on the configured server.
std::string feedAddress(const Application& app);

} // namespace gs::promo
