// The settings file's parser: any text is either settings or a SettingsError.
#include "fuzz_support.h"
#include "services/settings_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        (void)gs::parseSettings(gs::fuzz::asText(data, size), "fuzz/settings.json");
    } catch (const gs::SettingsError&) {
    }
    return 0;
}
