#pragma once
// Reads a JSON file; a missing file or a syntax error is a ContentError naming the file and,
// for syntax errors, the byte offset.

#include "runtime/content.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace gs {

inline nlohmann::json readJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file.string() + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(file.string() + ": not valid JSON (" + e.what() + ")");
    }
}

} // namespace gs
