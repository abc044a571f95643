#pragma once
// A call bound in data: `{object, component, operation, argument}`, as a button's click.

#include "platform/object.h"

#include <string>

namespace gs {

struct Call {
    Ref<GameObject> object;
    std::string component;
    std::string operation;
    int argument = 0;
    friend bool operator==(const Call&, const Call&) = default;
};

// Calls it; false (and a warning) when the object, component or operation is gone.
bool invoke(const Call& call, Logger& log);

} // namespace gs
