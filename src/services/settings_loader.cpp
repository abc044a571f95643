/*
 * Turns JSON text into a Settings value, or throws one SettingsError that lists the problems
 * found. Parsing comes first and stops at its first failure. After it, a Section wraps each
 * object, and its typed getters add faults to one shared list but still return a value, so that
 * reading goes on and one run can report many faults. The settings leave parseSettings only if
 * that list stayed empty.
 */
#include "services/settings_loader.h"

#include "platform/content_limits.h"
#include "services/url_check.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <vector>

namespace gs {
namespace {

using nlohmann::json;

// One JSON object of the file: hands out its members by key, records problems against their
// dotted path, and at the end reports keys nobody asked for.
class Section {
public:
    // object is null for a section that is missing or has the wrong type; its reads then give
    // empty values and add no further problems. The document and the list are not copied, so both
    // must outlive the Section.
    Section(const json* object, std::string path, std::vector<std::string>& problems)
        : object_(object), path_(std::move(path)), problems_(problems) {}

    // The child shares the problem list and carries the longer path, so a fault two levels down is
    // reported as "ads.simulation.load_seconds".
    Section section(std::string_view key) {
        const json* v = member(key, json::value_t::object, "an object");
        return Section(v, pathOf(key), problems_);
    }

    std::string text(std::string_view key) {
        const json* v = member(key, json::value_t::string, "a string");
        if (!v) return {};
        std::string s = v->get<std::string>();
        if (s.empty()) problem(key, "must not be empty");
        return s;
    }

    // An http or https address; https only when httpsOnly.
    std::string address(std::string_view key, bool httpsOnly) {
        const json* v = member(key, json::value_t::string, "a string");
        if (!v) return {};
        std::string s = v->get<std::string>();
        std::string why;
        // The https check is reached only by an address that passed the first one, so a bad
        // address gives one message, not two. The text is returned even when refused, which is
        // harmless because the recorded problem makes parseSettings throw.
        if (!isOpenableUrl(s, &why))
            problem(key, "must be an http or https address (" + why + ")");
        else if (httpsOnly && !hasHttpsScheme(s))
            problem(key, "must be an https address");
        return s;
    }

    // The JSON parser stores non-negative integers as unsigned and negative ones as signed, hence
    // the two branches. The range is checked at 64 bits before the cast: for int, 2147483648 is
    // reported as too large instead of being narrowed to a wrong value. A result of 0 means that a
    // problem was recorded or that the enclosing section is null.
    template <class Int>
    Int positive(std::string_view key) {
        const json* v = member(key, json::value_t::number_integer, "an integer");
        if (!v) return 0;
        if (v->is_number_unsigned()) {
            const auto u = v->get<std::uint64_t>();
            if (u == 0)
                problem(key, "must be positive");
            else if (u > static_cast<std::uint64_t>(std::numeric_limits<Int>::max()))
                problem(key, "is too large (at most " +
                                 std::to_string(std::numeric_limits<Int>::max()) + ")");
            else
                return static_cast<Int>(u);
            return 0;
        }
        const auto i = v->get<std::int64_t>();
        if (i <= 0)
            problem(key, "must be positive");
        else if (i > std::numeric_limits<Int>::max())
            problem(key, "is too large (at most " +
                             std::to_string(std::numeric_limits<Int>::max()) + ")");
        else
            return static_cast<Int>(i);
        return 0;
    }

    bool flag(std::string_view key) {
        const json* v = member(key, json::value_t::boolean, "true or false");
        return v && v->get<bool>();
    }

    // A number of 0 or more, whole or not.
    double nonNegative(std::string_view key) {
        const json* v = member(key, json::value_t::number_float, "a number");
        if (!v) return 0;
        double d = v->get<double>();
        // Written as a negated comparison so that NaN, for which d >= 0 is false, would be refused
        // too.
        if (!(d >= 0)) problem(key, "must not be negative");
        return d;
    }

    // One of the given words; its position in `words`.
    int oneOf(std::string_view key, std::initializer_list<std::string_view> words) {
        std::string s = text(key);
        int i = 0;
        std::string list;
        for (std::string_view w : words) {
            if (s == w) return i;
            list += (list.empty() ? "" : ", ") + std::string(w);
            ++i;
        }
        // An empty s was already reported by text, or belongs to a null section, so only a real
        // but unknown word is reported here. The 0 returned afterwards names the first word merely
        // to have a value.
        if (!s.empty()) problem(key, "must be one of " + list + " (found \"" + s + "\")");
        return 0;
    }

    // Does not mark the key as used: a key that is only tested here and never read is still
    // reported by finish.
    bool has(std::string_view key) const { return object_ && object_->contains(key); }

    // Reports every member of the object that was not asked for.
    void finish() {
        if (!object_) return;
        for (const auto& [key, value] : object_->items()) {
            // Must run after the last read of the section, since a key read later would be
            // reported as unknown.
            if (!used_.contains(key)) problem(key, "unknown key");
        }
    }

private:
    std::string pathOf(std::string_view key) const {
        return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    }

    void problem(std::string_view key, const std::string& what) {
        problems_.push_back("\"" + pathOf(key) + "\": " + what);
    }

    // The two number tags are used as requests, not exact types: number_integer accepts both
    // signednesses, and number_float also accepts whole numbers, so 2 is as good as 2.0 for a
    // duration.
    static bool hasType(const json& v, json::value_t type) {
        if (type == json::value_t::number_integer)
            return v.is_number_integer(); // signed or unsigned, never a fraction
        if (type == json::value_t::number_float) return v.is_number();
        return v.type() == type;
    }

    const json* member(std::string_view key, json::value_t type, std::string_view typeName) {
        if (!object_) return nullptr; // the enclosing section was already reported
        // Marked before the lookup and the type check, so a key of the wrong type is reported once
        // for its type and not again as unknown.
        used_.emplace(key);
        auto it = object_->find(key);
        if (it == object_->end()) {
            problem(key, "missing");
            return nullptr;
        }
        if (!hasType(*it, type)) {
            problem(key, "must be " + std::string(typeName) + " (found " + it->type_name() + ")");
            return nullptr;
        }
        // Points into the parsed document, which stays unchanged while sections read it.
        return &*it;
    }

    const json* object_;
    std::string path_;
    std::vector<std::string>& problems_;
    std::set<std::string, std::less<>> used_;
};

// The position of the word becomes the enum value, so this list must keep to the numeric order of
// AdShowOutcome: "skipped" is cast from 1.
AdShowOutcome outcome(Section& section, std::string_view key) {
    return static_cast<AdShowOutcome>(section.oneOf(key, {"finished", "skipped", "failed"}));
}

// The whole block may be left out, and the defaults of AdSimulationSettings then stand. Once it is
// present, each key read below is required.
AdSimulationSettings readSimulation(Section& ads) {
    AdSimulationSettings s;
    if (!ads.has("simulation")) return s;
    Section sim = ads.section("simulation");
    s.bannerFill = sim.flag("banner_fill");
    s.interstitialFill = sim.flag("interstitial_fill");
    s.rewardBasedVideoFill = sim.flag("reward_based_video_fill");
    s.loadSeconds = sim.nonNegative("load_seconds");
    s.loadFailure = sim.text("load_failure");
    s.rewardBasedVideoOutcome = outcome(sim, "reward_based_video_outcome");
    s.rewardType = sim.text("reward_type");
    s.rewardAmount = sim.nonNegative("reward_amount");
    s.videoReady = sim.flag("video_ready");
    s.rewardedVideoReady = sim.flag("rewarded_video_ready");
    s.videoOutcome = outcome(sim, "video_outcome");
    sim.finish();
    return s;
}

// The root is finished last, when its sections have all been asked for; finishing it earlier would
// report "http" as an unknown key.
Settings readSettings(Section& root) {
    Settings s;
    Section store = root.section("store");
    s.store.gamePage = store.address("game_page", false);
    s.store.developerPage = store.address("developer_page", false);
    store.finish();

    Section promotion = root.section("promotion");
    s.promotion.serverBase = promotion.address("server_base", true);
    s.promotion.secondaryDocument = promotion.address("secondary_document", true);
    s.promotion.packageName = promotion.text("package_name");
    promotion.finish();

    Section ads = root.section("ads");
    s.ads.bannerAppId = ads.text("banner_app_id");
    s.ads.bannerUnitId = ads.text("banner_unit_id");
    s.ads.mediumRectangleUnitId = ads.text("medium_rectangle_unit_id");
    s.ads.interstitialUnitId = ads.text("interstitial_unit_id");
    s.ads.rewardBasedVideoUnitId = ads.text("reward_based_video_unit_id");
    s.ads.videoGameId = ads.text("video_game_id");
    s.ads.rewardKey = ads.text("reward_key");
    s.ads.rewardAmount = ads.positive<int>("reward_amount");
    s.ads.simulation = readSimulation(ads);
    ads.finish();

    Section http = root.section("http");
    s.http.connectTimeoutMs = http.positive<int>("connect_timeout_ms");
    s.http.totalTimeoutMs = http.positive<int>("total_timeout_ms");
    s.http.lowSpeedLimitBytesPerS = http.positive<int>("low_speed_limit_bytes_per_s");
    s.http.lowSpeedTimeS = http.positive<int>("low_speed_time_s");
    // Read as 64 bits, so the limit may go beyond the range of int.
    s.http.maxBodyBytes = http.positive<std::int64_t>("max_body_bytes");
    http.finish();

    root.finish();
    return s;
}

// Puts each problem on its own indented line, prefixed with the file name. As it never returns,
// the code after a call to it can rely on the check having passed.
[[noreturn]] void fail(std::string_view fileName, const std::vector<std::string>& problems) {
    std::string message = "bad settings file " + std::string(fileName) + ":";
    for (const auto& p : problems)
        message += "\n  " + std::string(fileName) + ": " + p;
    throw SettingsError(message);
}

} // namespace

Settings parseSettings(std::string_view text, std::string_view fileName) {
    json doc;
    // Refused while reading, so that no walk over the document can run out of stack.
    struct TooDeep {};
    // The parser calls this as it goes, so throwing stops it before the deeper levels are built.
    // Returning true keeps the element just parsed; false would drop it from the document.
    auto guard = [](int depth, json::parse_event_t, json&) {
        if (depth > limits::kMaxJsonDepth) throw TooDeep{};
        return true;
    };
    try {
        doc = json::parse(text.begin(), text.end(), guard);
    } catch (const TooDeep&) {
        fail(fileName, {"nested deeper than " + std::to_string(limits::kMaxJsonDepth) + " levels"});
    } catch (const json::out_of_range& e) {
        // Caught before json::exception, its base class, which would otherwise take it and call
        // the text invalid JSON.
        fail(fileName, {std::string("a number is out of range: ") + e.what()});
    } catch (const json::exception& e) {
        fail(fileName, {std::string("not valid JSON: ") + e.what()});
    }
    // Valid JSON can also be an array or a bare number, which has no members for a Section to look
    // up.
    if (!doc.is_object()) fail(fileName, {"the top level must be an object"});

    std::vector<std::string> problems;
    Section root(&doc, "", problems);
    Settings s = readSettings(root);
    if (!problems.empty()) fail(fileName, problems);
    return s;
}

Settings loadSettings(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw SettingsError("cannot read the settings file " + file.string() + ": " +
                            std::strerror(errno));
    std::ostringstream text;
    // An empty file gives an empty string, which parseSettings then refuses as invalid JSON.
    text << in.rdbuf();
    if (in.bad())
        throw SettingsError("cannot read the settings file " + file.string() + ": " +
                            std::strerror(errno));
    return parseSettings(text.str(), file.string());
}

} // namespace gs
