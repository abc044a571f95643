#pragma once
// Reads a JSON file; a missing file, a syntax error, a number beyond double range or nesting
// deeper than limits::kMaxJsonDepth is a ContentError naming the file and, for syntax
// errors, the byte offset.

#include "platform/content_limits.h"
#include "runtime/content.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>

namespace gs {

// Parses `text`; on failure returns false and says why without naming the file.
inline bool parseJsonText(std::string_view text, nlohmann::json& out, std::string& why) {
    struct TooDeep {};
    auto guard = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > limits::kMaxJsonDepth) throw TooDeep{};
        return true;
    };
    try {
        out = nlohmann::json::parse(text.begin(), text.end(), guard);
        return true;
    } catch (const TooDeep&) {
        why = "nested deeper than " + std::to_string(limits::kMaxJsonDepth) + " levels";
    } catch (const nlohmann::json::out_of_range& e) {
        why = std::string("a number is out of range (") + e.what() + ")";
    } catch (const nlohmann::json::exception& e) {
        why = std::string("not valid JSON (") + e.what() + ")";
    }
    return false;
}

inline nlohmann::json readJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file.string() + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc;
    std::string why;
    if (!parseJsonText(text.str(), doc, why)) throw ContentError(file.string() + ": " + why);
    return doc;
}

} // namespace gs
