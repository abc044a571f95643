/*
 * Owns the services a program runs on and drives them once per frame. The constructor fills most
 * missing services with do-nothing versions, while HTTP and pictures may stay null and throw when
 * asked for. After construction, start loads a scene, then the caller runs frame repeatedly: it
 * polls the services, runs the hooks, steps the world and flushes progress.
 */
#include "platform/application.h"

#include "platform/name_check.h"
#include "platform/statics.h"
#include "runtime/content.h"
#include "runtime/null_ad_networks.h"
#include "runtime/world_impl.h"

#include <stdexcept>

namespace gs {

void loadSceneImmediately(WorldImpl& w, const std::string& name);

namespace {
class NullUrlOpener final : public UrlOpener {
public:
    bool open(std::string_view) override { return false; }
};
class NoNetwork final : public Reachability {
public:
    NetworkReachability state() const override { return NetworkReachability::NotReachable; }
};

// Names looked up by text that can never answer are errors in the log; subsystems not built
// into this program are noted.
void reportNameChecks(Logger& log) {
    NameCheckReport report = nameChecks::runAll();
    for (auto& note : report.notes)
        log.info(std::move(note));
    for (auto& error : report.errors)
        log.error(std::move(error));
}
} // namespace

Application::Application(ApplicationConfig config)
    : log_(config.log ? std::move(config.log) : std::make_shared<Logger>()),
      prefs_(std::move(config.prefs)), urls_(std::move(config.urls)),
      network_(std::move(config.network)), http_(std::move(config.http)),
      pictures_(std::move(config.pictures)), bannerAds_(std::move(config.bannerAds)),
      videoAds_(std::move(config.videoAds)), settings_(std::move(config.settings)),
      seed_(config.seed) {
    // Registered static state outlives an Application, so a second one in the same process would
    // otherwise begin with values left by the first.
    statics::resetAll();
    // Sinks are attached before the name checks run, so that they receive the messages of those
    // checks.
    for (auto& sink : config.sinks)
        log_->addSink(std::move(sink));
    reportNameChecks(*log_);
    if (!prefs_) throw std::invalid_argument("an application needs a progress store");
    if (!urls_) urls_ = std::make_unique<NullUrlOpener>();
    if (!network_) network_ = std::make_unique<NoNetwork>();
    if (!bannerAds_) bannerAds_ = std::make_unique<NullBannerNetwork>();
    if (!videoAds_) videoAds_ = std::make_unique<NullVideoNetwork>();
    if (!settings_) settings_ = std::make_shared<const Settings>();
    content_ = std::make_unique<Content>(config.contentDir);
    // The world is given this object while the constructor still runs, so it is made last, when
    // the services and content are in place.
    world_ = std::make_unique<World>(*this);
}

Application::~Application() {
    // The world goes first, while the services it may use still exist; the flush then covers
    // progress written during its teardown.
    world_.reset();
    if (prefs_) prefs_->flush();
}

void Application::start(std::string_view sceneName) {
    if (content_->scenes().empty()) throw ContentError("the content has no scenes");
    // An empty name picks the first listed scene, the one with build index 0.
    std::string name = sceneName.empty() ? content_->scenes().front() : std::string(sceneName);
    loadSceneImmediately(worldImpl(*world_), name);
}

Http& Application::http() {
    if (!http_) throw std::logic_error("this application has no HTTP service");
    return *http_;
}

Pictures& Application::pictures() {
    if (!pictures_) throw std::logic_error("this application has no picture service");
    return *pictures_;
}

void Application::frame(double unscaledDelta) {
    // Finished downloads wake their routines in this frame's routine phase.
    if (http_) http_->poll();
    bannerAds_->poll(unscaledDelta);
    videoAds_->poll(unscaledDelta);
    // Hooks run after the polls and before the world, so the world sees their changes in the same
    // frame.
    for (auto& hook : frameHooks_)
        hook();
    world_->frame(unscaledDelta);
    prefs_->flush();
}

void Application::setScreenSize(int width, int height) {
    // Zero or negative sizes become 1: 0 by 720 is kept as 1 by 720, so a ratio of the two never
    // divides by zero.
    screenWidth_ = width > 0 ? width : 1;
    screenHeight_ = height > 0 ? height : 1;
}

} // namespace gs
