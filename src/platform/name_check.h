#pragma once
// Checks of names that game code looks up by text at run time (operations, process-wide
// flags and component types of subsystems it does not include). Each such caller registers
// one check of its declared names; every check runs when an Application is created and in
// the content check, so that a misspelt name is reported at start-up instead of silently
// doing nothing later.

#include <string>
#include <vector>

namespace gs {

struct NameCheckReport {
    std::vector<std::string> errors; // a name that can never answer
    std::vector<std::string> notes;  // a subsystem not built into this program: skipped
};

using NameCheck = void (*)(NameCheckReport&);

namespace nameChecks {
bool add(NameCheck check);
NameCheckReport runAll();
} // namespace nameChecks

} // namespace gs

#define GS_NAME_CHECK_CONCAT2(a, b) a##b
#define GS_NAME_CHECK_CONCAT(a, b) GS_NAME_CHECK_CONCAT2(a, b)
// Registers a check run at every Application start and by the content check.
#define GS_NAME_CHECK(fn)                                                                          \
    [[maybe_unused]] static const bool GS_NAME_CHECK_CONCAT(gs_name_check_registered_, __LINE__) = \
        ::gs::nameChecks::add(fn)
