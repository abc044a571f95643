#pragma once
// The content folder: the scene list (scenes.json fixes the build indices), scene files under
// scenes/, template files under templates/.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace gs {

// Bad content: the message names the file, the object path, the component and the field of
// every problem found, one per line.
class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& what) : std::runtime_error(what) {}
};

// A file name that stays inside its folder: not empty, no "/" or "\\", not starting with ".".
bool isPlainName(std::string_view name);

class Content {
public:
    // Reads DIR/scenes.json; an empty path gives content with no scenes (for tests).
    explicit Content(std::filesystem::path dir);

    const std::filesystem::path& dir() const { return dir_; }
    const std::vector<std::string>& scenes() const { return scenes_; }
    int buildIndex(std::string_view scene) const;
    std::filesystem::path sceneFile(std::string_view scene) const;
    std::filesystem::path templateFile(std::string_view name) const;

private:
    std::filesystem::path dir_;
    std::vector<std::string> scenes_;
};

} // namespace gs
