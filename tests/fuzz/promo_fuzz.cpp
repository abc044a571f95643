// The promotion feed's parsers: the main document as the menu's feed, the promotion loader and
// the slider read it, and the secondary document as the offline button reads it. Whatever the
// document holds, a parse fills the lists or stops with a warning, and the frames after it
// (the picture conversions it started, over a network that answers nothing) run without fault.
#include "fuzz_support.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/object.h"
#include "promo/call_for_data.h"
#include "promo/call_for_slider_images.h"
#include "promo/cross_promo_data_call.h"
#include "promo/json_offline.h"
#include "services/fake_http.h"
#include "services/memory_prefs.h"
#include "services/stb_pictures.h"

namespace {

constexpr const char* kPackage = "com.example.gearshift";

// A component of type T on a new inactive object, so that its Awake (the download) never runs.
template <class T>
T& parser(gs::Application& app) {
    gs::GameObject& holder = app.world().createObject("Feed");
    holder.setActive(false);
    return holder.addComponent<T>();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string document(gs::fuzz::asText(data, size));
    gs::ApplicationConfig config;
    config.prefs = std::make_unique<gs::MemoryPrefs>();
    config.log = std::make_shared<gs::Logger>(); // no sinks: the warnings go nowhere
    config.http = std::make_unique<gs::FakeHttp>();
    config.pictures = std::make_unique<gs::StbPictures>(*config.log);
    gs::Application app(std::move(config));

    auto& feed = parser<gs::CallForData>(app);
    feed.CurrentAppPackageName = kPackage;
    feed.Processjson(document);
    auto& loader = parser<gs::CrossPromoDataCall>(app);
    loader.CurrentAppPackageName = kPackage;
    (void)loader.Processjson(document);
    auto& slider = parser<gs::CallForSliderImages>(app);
    slider.CurrentAppPackageName = kPackage;
    (void)slider.Processjson(document);
    parser<gs::JsonOffline>(app).Processjson(document);
    for (int i = 0; i < 3; ++i)
        app.frame(1.0 / 60);
    return 0;
}
