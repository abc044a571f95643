// The scene and template loader: the input is a scene file, then a NUL byte, then a template
// file named "Fuzz" that the scene may place. Whatever they hold, building them either gives
// objects or a ContentError, never a crash, a leak or undefined behaviour.
#include "fuzz_support.h"
#include "platform/application.h"
#include "platform/object.h"
#include "runtime/scene_loader.h"
#include "runtime/world_impl.h"
#include "services/memory_prefs.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// A content folder with one scene, "Fuzz", and the templates folder.
const fs::path& contentFolder() {
    static const fs::path dir = [] {
        fs::path d = gs::fuzz::scratch() / "content";
        fs::create_directories(d / "scenes");
        fs::create_directories(d / "templates");
        gs::test::writeFile(d / "scenes.json", R"({"scenes": ["Fuzz"]})");
        return d;
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto [scene, templ] = gs::fuzz::splitAtNul(gs::fuzz::asText(data, size));
    const fs::path& dir = contentFolder();
    gs::test::writeFile(dir / "scenes" / "Fuzz.json", std::string(scene));
    gs::test::writeFile(dir / "templates" / "Fuzz.json", std::string(templ));

    // A world per input: templates are read once per world.
    gs::ApplicationConfig config;
    config.contentDir = dir;
    config.prefs = std::make_unique<gs::MemoryPrefs>();
    gs::Application app(std::move(config));
    gs::WorldImpl& world = gs::worldImpl(app.world());
    gs::GameObject& holder = world.create("(fuzz)", nullptr);
    holder.setActive(false);
    try {
        gs::buildScene(world, app.content(), "Fuzz", holder);
    } catch (const gs::ContentError&) {
    }
    world.discard(holder); // what a failed build made goes with its holder, as in the game
    try {
        (void)gs::loadTemplate(world, app.content(), "Fuzz");
    } catch (const gs::ContentError&) {
    }
    return 0;
}
