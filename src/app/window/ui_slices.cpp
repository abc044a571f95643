/*
 * Reads the slice table entry by entry, so a bad entry costs only itself, and lets through only
 * positive sizes with a border of at most half of each, which the painter's divisions and corner
 * cuts rely on.
 */
#include "app/window/ui_slices.h"

#include "platform/log.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace gs {

SliceTable loadSlices(const std::filesystem::path& path, Logger& log) {
    SliceTable table;
    std::ifstream in(path);
    if (!in) return table;
    // With exceptions off, a syntax error yields a discarded value, which is not an object and so
    // is caught by the next test.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) {
        log.warning(path.string() + ": not a JSON object of sprite slices");
        return table;
    }
    for (const auto& [name, entry] : doc.items()) {
        const auto* size = entry.is_object() && entry.contains("size") ? &entry["size"] : nullptr;
        const auto* border =
            entry.is_object() && entry.contains("border") ? &entry["border"] : nullptr;
        bool ok = size && border && size->is_array() && size->size() == 2 &&
                  (*size)[0].is_number() && (*size)[1].is_number() && border->is_number();
        Slice s;
        if (ok) {
            s = {(*size)[0].get<float>(), (*size)[1].get<float>(), border->get<float>()};
            // A 64 by 64 sprite may have a border of 32 but not 33, where opposite corners would
            // overlap.
            ok = s.width > 0 && s.height > 0 && s.border >= 0 && 2 * s.border <= s.width &&
                 2 * s.border <= s.height;
        }
        if (!ok) {
            log.warning(path.string() + ": sprite \"" + name +
                        "\" needs \"size\": [width, height] and a \"border\" of at most half "
                        "of each; it is drawn stretched");
            continue;
        }
        table.emplace(name, s);
    }
    return table;
}

} // namespace gs
