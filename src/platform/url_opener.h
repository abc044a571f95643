#pragma once
// Opens an address in the system's browser. Only well-formed http and https addresses are
// opened; anything else is refused with a warning and open() returns false.

#include <string>
#include <string_view>

namespace gs {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool open(std::string_view url) = 0;
};

} // namespace gs
