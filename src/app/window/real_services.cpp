#include "app/window/real_services.h"

#include "services/curl_http.h"
#include "services/data_dir.h"
#include "services/progress_store.h"
#include "services/settings_loader.h"
#include "services/stb_pictures.h"
#include "services/store_database.h"
#include "services/system_reachability.h"
#include "services/xdg_url_opener.h"

namespace gs {
namespace {

// Messages of several lines (one per bad key) become one line.
std::string oneLine(std::string text) {
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "; ";
        else
            out += c;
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
    if (file.empty() && !std::filesystem::exists(chosen)) return std::make_shared<Settings>();
    try {
        return std::make_shared<const Settings>(loadSettings(chosen));
    } catch (const SettingsError& e) {
        throw LaunchError(oneLine(e.what()));
    }
}

RealServices makeRealServices(const LaunchOptions& options, std::shared_ptr<Logger> log) {
    RealServices out;
    out.config.contentDir = options.content;
    out.config.settings = loadLaunchSettings(options.content, options.settings);
    try {
        out.dataDir = resolveDataDir(dataDirSourcesFromEnvironment(options.dataDir));
        out.config.prefs = openProgressStore(out.dataDir, *log);
    } catch (const DataDirError& e) {
        throw LaunchError(oneLine(e.what()));
    } catch (const StoreError& e) {
        throw LaunchError(oneLine(e.what()));
    }
    out.config.http = std::make_unique<CurlHttp>(httpOptions(*out.config.settings));
    out.config.pictures = std::make_unique<StbPictures>(*log);
    auto urls = std::make_unique<XdgUrlOpener>(*log);
    out.urls = urls.get();
    out.config.urls = std::move(urls);
    out.config.network = std::make_unique<SystemReachability>();
    out.config.log = std::move(log);
    return out;
}

void addServiceHooks(Application& app, const RealServices& services) {
    if (XdgUrlOpener* urls = services.urls) app.addFrameHook([urls] { urls->reapFinished(); });
}

} // namespace gs
