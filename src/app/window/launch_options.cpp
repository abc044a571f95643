/*
 * Reads the command line into LaunchOptions, holds the usage and help texts, and applies a
 * promotion server to a copy of the settings. parseLaunchOptions() walks the arguments once,
 * checking sizes, counts and the server as it meets them, and checks which options go together
 * only after the last one. A failure returns nothing and leaves one line in `error`. Paths and
 * scene names are taken as text, without looking at whether they exist.
 */
#include "app/window/launch_options.h"

#include <charconv>
#include <string_view>

namespace gs {
namespace {

// The whole text must be one number within low..high: "12x", an empty text, a leading space or
// plus sign, and a value too large for int all fail. `out` changes only on success.
bool parseCount(std::string_view text, int low, int high, int& out) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || value < low || value > high)
        return false;
    out = value;
    return true;
}

// Only a plain http server on this machine: the development server never leaves loopback.
bool loopbackServer(std::string_view url) {
    // The colon ends the host name, so a longer name that merely begins with "localhost" does not
    // match.
    for (std::string_view host : {"http://127.0.0.1:", "http://localhost:"}) {
        if (!url.starts_with(host)) continue;
        int port = 0;
        // The port must run to the end of the text, so a path or a trailing slash is refused.
        // withPromoServer() relies on this when it appends its own path.
        return parseCount(url.substr(host.size()), 1, 65535, port);
    }
    return false;
}

} // namespace

// Without the option the same pointer comes back, null included. Otherwise the change goes into a
// copy, since the given settings are const and may be shared; null settings start from a default
// Settings.
std::shared_ptr<const Settings> withPromoServer(std::shared_ptr<const Settings> settings,
                                                const LaunchOptions& options) {
    if (options.promoServer.empty()) return settings;
    auto changed = std::make_shared<Settings>(settings ? *settings : Settings{});
    changed->promotion.serverBase = options.promoServer;
    changed->promotion.secondaryDocument = options.promoServer + "/secondary.json";
    return changed;
}

// Splits at the first lowercase 'x': "1280x720" gives 1280 and 720, while "x720" and "1280x720x2"
// fail in parseCount(). Both sides are parsed before either output is written, so a bad height
// leaves the width untouched too.
bool parseSize(std::string_view text, int& width, int& height) {
    auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    int w = 0, h = 0;
    if (!parseCount(text.substr(0, x), 1, 16384, w) || !parseCount(text.substr(x + 1), 1, 16384, h))
        return false;
    width = w;
    height = h;
    return true;
}

const char* launchUsage() {
    return "usage: gearshift [--content DIR] [--data-dir DIR] [--settings FILE] [--scene NAME]\n"
           "                 [--size WxH] [--fullscreen] [--overlay] [--verbose]\n"
           "                 [--promo-server http://127.0.0.1:PORT] [--record FILE]\n"
           "       gearshift --screenshot FILE.png [--frames N] [--scenario FILE]\n"
           "                 [--content DIR] [--scene NAME] [--size WxH] [--overlay]\n"
           "       gearshift --help\n";
}

// Plain text, not built from the parser: a new option, a changed default or a changed limit has to
// be edited here and in launchUsage() as well.
const char* launchHelp() {
    return "gearshift: the game in a window.\n"
           "\n"
           "usage: gearshift [OPTION...]\n"
           "       gearshift --screenshot FILE.png [--frames N] [--scenario FILE] [OPTION...]\n"
           "\n"
           "  --content DIR        content folder (default: content)\n"
           "  --data-dir DIR       folder of the progress store (default: $GEARSHIFT_DATA_DIR,\n"
           "                       else ~/.local/share/gearshift)\n"
           "  --settings FILE      settings file (default: the content's settings.json)\n"
           "  --scene NAME         first scene (default: the first of the scene list)\n"
           "  --size WxH           window size in pixels, each 1 to 16384 (default: 1280x720)\n"
           "  --fullscreen         start in fullscreen (F11 switches)\n"
           "  --overlay            show the frame-time overlay from the start (F3 switches)\n"
           "  --verbose            every log line on standard error, not only problems\n"
           "  --promo-server URL   a loopback promotion server, http://127.0.0.1:PORT\n"
           "  --record FILE        play at a fixed 1/60 s a frame and record the run to FILE\n"
           "                       (gearshift-sim --replay FILE plays it back)\n"
           "  --screenshot FILE    render at a fixed 1/60 s, write the last frame as PNG, exit\n"
           "  --frames N           frames to render before the screenshot (default: 1)\n"
           "  --scenario FILE      with --screenshot: a scenario sets the world up first\n"
           "  -h, --help           print this help and exit\n"
           "\n"
           "Exit status: 0 after a normal end, 1 when the game cannot start, 2 for a bad\n"
           "command line, 3 when there is no display to open a window on.\n";
}

// `args` must not include the program's name, because the first element is already read as an
// option. When an option is repeated, the last value wins.
std::optional<LaunchOptions> parseLaunchOptions(std::span<const char* const> args,
                                                std::string& error) {
    LaunchOptions o;
    bool framesGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        // Takes the next argument and moves `i` past it, so the loop does not read it as an
        // option. Whatever follows is the value, even if it starts with dashes. An empty value is
        // refused, which lets an empty screenshot or scenario mean "not given" below.
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= args.size() || std::string_view(args[i + 1]).empty()) {
                error = std::string(arg) + " needs a value";
                return std::nullopt;
            }
            return std::string_view(args[++i]);
        };
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after the help flag, so a bad option later on the line still fails.
            o.help = true;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--overlay") {
            o.overlay = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--content" || arg == "--data-dir" || arg == "--settings" ||
                   arg == "--scene" || arg == "--size" || arg == "--screenshot" ||
                   arg == "--frames" || arg == "--scenario" || arg == "--promo-server" ||
                   arg == "--record") {
            auto v = value();
            if (!v) return std::nullopt;
            if (arg == "--content") {
                o.content = *v;
            } else if (arg == "--data-dir") {
                o.dataDir = std::string(*v);
            } else if (arg == "--settings") {
                o.settings = *v;
            } else if (arg == "--scene") {
                o.scene = *v;
            } else if (arg == "--size") {
                if (!parseSize(*v, o.width, o.height)) {
                    error = "--size " + std::string(*v) +
                            ": expected WIDTHxHEIGHT, each from 1 to 16384 (for example 1280x720)";
                    return std::nullopt;
                }
            } else if (arg == "--promo-server") {
                if (!loopbackServer(*v)) {
                    error = "--promo-server " + std::string(*v) +
                            ": expected http://127.0.0.1:PORT or http://localhost:PORT";
                    return std::nullopt;
                }
                o.promoServer = *v;
            } else if (arg == "--screenshot") {
                o.screenshot = *v;
            } else if (arg == "--record") {
                o.record = *v;
            } else if (arg == "--frames") {
                if (!parseCount(*v, 1, 100000, o.frames)) {
                    error = "--frames " + std::string(*v) + ": expected a whole number from 1";
                    return std::nullopt;
                }
                // Kept apart from the number, which cannot tell an explicit --frames 1 from the
                // default.
                framesGiven = true;
            } else {
                // Whatever the branches above do not name lands here as the scenario, so a new
                // option with a value needs its own branch as well as a place in the list.
                o.scenario = *v;
            }
        } else {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        }
    }
    // Checked after the loop so the order is free: --frames 10 may come before --screenshot.
    if (o.screenshot.empty() && (framesGiven || !o.scenario.empty())) {
        error = "--frames and --scenario go with --screenshot FILE.png";
        return std::nullopt;
    }
    return o;
}

} // namespace gs
