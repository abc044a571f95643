#pragma once
// Field values from JSON, for scene files and scenarios: one conversion, one set of messages.

#include "platform/value.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace gs {

struct JsonValueContext {
    // Resolves an object path; nullptr when there is no such object.
    std::function<GameObject*(const std::string&)> findObject;
    // Loads a template by name; throws ContentError.
    std::function<Template(const std::string&)> loadTemplate;
};

// Converts `j` to a value of `type` (a whole list for list fields). On failure returns false
// and says why ("expected a whole number", "no object \"Canvas/Panel\"", ...).
bool valueFromJson(const nlohmann::json& j, const FieldType& type, const JsonValueContext& context,
                   Value& out, std::string& why);

} // namespace gs
