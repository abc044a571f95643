/*
 * Reads the ordered scene names from scenes.json and turns scene and template names into file
 * paths. A scene's position in the list is its build index. The path functions join names as
 * given; only listed scenes have been through isPlainName here.
 */
#include "runtime/content.h"

#include "runtime/json_file.h"

namespace gs {

bool isPlainName(std::string_view name) {
    // Refusing a leading "." also rules out "." and ".."; dots further in, as in "a..b", pass.
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && !name.starts_with(".");
}

Content::Content(std::filesystem::path dir) : dir_(std::move(dir)) {
    if (dir_.empty()) return;
    auto list = dir_ / "scenes.json";
    nlohmann::json doc = readJsonFile(list);
    // A non-object document and a missing key both end in the same error below; contains comes
    // first because indexing a missing key would insert it.
    const auto* scenes = doc.is_object() && doc.contains("scenes") ? &doc["scenes"] : nullptr;
    if (!scenes || !scenes->is_array())
        throw ContentError(list.string() + ": needs \"scenes\": a list of scene names");
    for (const auto& s : *scenes) {
        // The type is tested first, since get would throw the JSON library's own error on a
        // non-string.
        if (!s.is_string() || s.get<std::string>().empty())
            throw ContentError(list.string() + ": every scene name must be a non-empty text");
        if (!isPlainName(s.get<std::string>()))
            throw ContentError(list.string() + ": scene name \"" + s.get<std::string>() +
                               "\" is not a plain name (no folders, no leading \".\")");
        scenes_.push_back(s.get<std::string>());
    }
}

int Content::buildIndex(std::string_view scene) const {
    // The first match wins, so a name listed twice answers with its lower index.
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i] == scene) return static_cast<int>(i);
    return -1;
}

std::filesystem::path Content::sceneFile(std::string_view scene) const {
    return dir_ / "scenes" / (std::string(scene) + ".json");
}

std::filesystem::path Content::templateFile(std::string_view name) const {
    return dir_ / "templates" / (std::string(name) + ".json");
}

} // namespace gs
