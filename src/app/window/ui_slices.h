#pragma once
// Which UI sprites stretch as 9-slice panels: a sprite named here keeps its corners at their
// own size (the border, in sprite pixels, drawn as as many canvas units) while its edges and
// middle stretch to the element's rectangle. Read from content/sprites/slices.json:
//   { "hud_panel": { "size": [64, 64], "border": 24 }, ... }

#include <filesystem>
#include <map>
#include <string>

namespace gs {

class Logger;

struct Slice {
    float width = 1, height = 1; // the sprite's size in pixels
    float border = 0;            // the corner size in pixels (and canvas units)
};

using SliceTable = std::map<std::string, Slice, std::less<>>;

// The table of `path`; empty when there is no such file. A malformed file or entry is
// reported on `log` with the file and the entry's name, and what is left out stays plain.
SliceTable loadSlices(const std::filesystem::path& path, Logger& log);

} // namespace gs
