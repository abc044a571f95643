// gearshift-models DIR [NAME...]: writes DIR/NAME.gltf for the named models, or for all.

#include "models/catalogue.h"
#include "models/gltf_writer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: gearshift-models DIR [NAME...]\n";
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    // argc is at least 2 here, so the range is valid; with no names it is empty, which means every
    // model.
    std::vector<std::string> wanted(argv + 2, argv + argc);
    // Check the whole list before writing, so one misspelt name stops the run before any model
    // file is written.
    for (const std::string& name : wanted) {
        bool known = false;
        for (const auto& e : gs::models::catalogue())
            known = known || e.name == name;
        if (!known) {
            std::cerr << "gearshift-models: no model named \"" << name << "\"\n";
            return 2;
        }
    }
    for (const auto& e : gs::models::catalogue()) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), e.name) == wanted.end())
            continue;
        std::ofstream out(dir / (e.name + ".gltf"), std::ios::binary);
        out << gs::models::gltfText(e.build());
        // A file that failed to open shows up here as well, since writing to it leaves the stream
        // failed.
        if (!out) {
            std::cerr << "gearshift-models: cannot write " << (dir / (e.name + ".gltf")) << "\n";
            return 1;
        }
    }
    return 0;
}
