/*
 * Builds the configuration the application starts from: the settings first, then the data folder
 * and the progress store in it, then the remaining services. The settings come first because the
 * HTTP limits and the simulated ads are taken from them. Problems with the settings, folder or
 * store are rethrown as LaunchError with their text put on one line. The config owns the URL
 * opener, while a plain pointer to it is kept for the per-frame hook.
 */
#include "app/window/real_services.h"

#include "services/curl_http.h"
#include "services/data_dir.h"
#include "services/progress_store.h"
#include "services/settings_loader.h"
#include "services/simulated_ads.h"
#include "services/stb_pictures.h"
#include "services/store_database.h"
#include "services/system_reachability.h"
#include "services/xdg_url_opener.h"

#include <algorithm>
#include <vector>

namespace gs {
namespace {

// Messages of several lines (a heading, then one line per bad key, each naming the file
// again) become one line: "heading: first; second".
std::string oneLine(const std::string& text, const std::string& file) {
    // For the file "s.json", the lines "s.json: bad keys:", "  s.json: a" and "  s.json: b" become
    // "s.json: bad keys: a; b". The first kept line retains the file name, so the result still
    // says which file is meant.
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = std::min(text.find('\n', at), text.size());
        std::string line = text.substr(at, end - at);
        // On a line of blanks alone the search finds nothing and the erase empties the line, which
        // is then left out.
        line.erase(0, line.find_first_not_of(" \t"));
        if (!lines.empty() && !file.empty() && line.starts_with(file + ": "))
            line.erase(0, file.size() + 2);
        if (!line.empty()) lines.push_back(line);
        at = end + 1;
    }
    std::string out;
    for (const std::string& line : lines) {
        if (!out.empty()) out += out.ends_with(":") ? " " : "; ";
        out += line;
    }
    return out;
}

HttpOptions httpOptions(const Settings& settings) {
    HttpOptions o;
    const HttpSettings& h = settings.http;
    // Settings loaded from a file are checked to be positive; default settings keep the
    // library's defaults.
    if (h.connectTimeoutMs > 0) o.connectTimeout = std::chrono::milliseconds(h.connectTimeoutMs);
    if (h.totalTimeoutMs > 0) o.totalTimeout = std::chrono::milliseconds(h.totalTimeoutMs);
    if (h.lowSpeedLimitBytesPerS > 0) o.lowSpeedLimitBytesPerSec = h.lowSpeedLimitBytesPerS;
    if (h.lowSpeedTimeS > 0) o.lowSpeedTime = std::chrono::seconds(h.lowSpeedTimeS);
    if (h.maxBodyBytes > 0) o.maxBodyBytes = static_cast<std::size_t>(h.maxBodyBytes);
    return o;
}

} // namespace

std::shared_ptr<const Settings> loadLaunchSettings(const std::filesystem::path& content,
                                                   const std::filesystem::path& file) {
    std::filesystem::path chosen = file.empty() ? content / "settings.json" : file;
    // Only the default path may be absent. A file given by name goes to loadSettings() even when
    // it does not exist, rather than being quietly replaced by default settings.
    if (file.empty() && !std::filesystem::exists(chosen)) return std::make_shared<Settings>();
    try {
        return std::make_shared<const Settings>(loadSettings(chosen));
    } catch (const SettingsError& e) {
        throw LaunchError(oneLine(e.what(), chosen.string()));
    }
}

RealServices makeRealServices(const LaunchOptions& options, std::shared_ptr<Logger> log) {
    RealServices out;
    out.config.contentDir = options.content;
    out.config.settings =
        withPromoServer(loadLaunchSettings(options.content, options.settings), options);
    try {
        out.dataDir = resolveDataDir(dataDirSourcesFromEnvironment(options.dataDir));
        out.config.prefs = openProgressStore(out.dataDir, *log);
    } catch (const DataDirError& e) {
        throw LaunchError(oneLine(e.what(), {}));
    } catch (const StoreError& e) {
        throw LaunchError(oneLine(e.what(), {}));
    }
    out.config.http = std::make_unique<CurlHttp>(httpOptions(*out.config.settings));
    out.config.pictures = std::make_unique<StbPictures>(*log);
    auto urls = std::make_unique<XdgUrlOpener>(*log);
    // The plain pointer has to be taken before the move empties `urls`; the opener itself stays at
    // the same address.
    out.urls = urls.get();
    out.config.urls = std::move(urls);
    out.config.network = std::make_unique<SystemReachability>();
    // No ad SDK runs on the desktop: both networks are simulated from the settings.
    auto ads = std::make_shared<AdSimulation>();
    // Both networks and the caller share this one object, so the caller can see what either
    // network does to it.
    ads->settings = out.config.settings->ads.simulation;
    out.config.bannerAds = std::make_unique<SimulatedBannerNetwork>(ads);
    out.config.videoAds = std::make_unique<SimulatedVideoNetwork>(ads);
    out.ads = ads;
    // Moved last, because the store, the picture decoder and the URL opener above are still given
    // *log.
    out.config.log = std::move(log);
    return out;
}

void addServiceHooks(Application& app, const RealServices& services) {
    // The hook holds a plain pointer, so the opener must live for as long as frames run the hook.
    if (XdgUrlOpener* urls = services.urls) app.addFrameHook([urls] { urls->reapFinished(); });
}

} // namespace gs
