// Every sound clip that content names has a file in content/sounds/.

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace {

// Walks the content tree's JSON files, gathers the string values of their "clip" keys and looks
// each one up in the sound folder. The collector recurses through a document and fills one set per
// file; the walk merges the sets into a map from clip to file. The test needs only the clip to
// decide, and the file to say where a failing name came from.
const std::filesystem::path kContent = std::filesystem::path(GS_SOURCE_DIR) / "content";

// The "clip" fields anywhere in a JSON document.
void collectClips(const nlohmann::json& node, std::set<std::string>& out) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            // A "clip" that holds an object or array is not taken as a name, but the call below
            // still searches inside it.
            if (key == "clip" && value.is_string()) out.insert(value.get<std::string>());
            collectClips(value, out);
        }
    } else if (node.is_array()) {
        for (const auto& value : node)
            collectClips(value, out);
    }
}

std::map<std::string, std::string> clipsNamedByContent() {
    std::map<std::string, std::string> where; // clip -> first file naming it
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kContent)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::set<std::string> found;
        collectClips(nlohmann::json::parse(in), found);
        // emplace keeps the entry already there, so a clip named in two files is reported under
        // whichever the directory walk met first.
        for (const std::string& clip : found)
            where.emplace(clip, std::filesystem::relative(entry.path(), kContent).string());
    }
    return where;
}

TEST(ContentSounds, EveryClipNamedInContentHasAFile) {
    const auto named = clipsNamedByContent();
    // With an empty map the loop below would check nothing and the test would pass.
    ASSERT_FALSE(named.empty()) << "no \"clip\" fields found under " << kContent;
    for (const auto& [clip, file] : named) {
        const std::filesystem::path base = kContent / "sounds" / clip;
        // The ending is appended, not replaced: "step.1" is tried as "step.1.wav". A name with its
        // own ending, such as "beep.wav", is matched by the last test.
        const bool found = std::filesystem::is_regular_file(base.string() + ".wav") ||
                           std::filesystem::is_regular_file(base.string() + ".ogg") ||
                           (base.has_extension() && std::filesystem::is_regular_file(base));
        EXPECT_TRUE(found) << "clip \"" << clip << "\" named in " << file
                           << " has no file in content/sounds/";
    }
}

} // namespace
