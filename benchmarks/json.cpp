// Reading a promotion document of about 1 MB: parse, then the three passes over "games" that
// the promotion feed makes, through the game's JSON reader and through nlohmann/json alone.

#include "platform/json.h"

#include "support/ratio.h"

#include <benchmark/benchmark.h>
#include <charconv>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// Builds one synthetic document in memory and times two ways of turning it into the same Lists:
// through gs::Json and through nlohmann/json directly. Both benchmarks parse the shared text
// afresh in each iteration, then walk its games three times, sending the entry with this package
// name to the flags and the others to the lists. The two bodies have to stay in step, pass for
// pass and field for field, because the ratio at the end compares their times.
const std::string kOwnPackage = "com.maker.gearshift";

std::string promotionDocument() {
    nlohmann::json games = nlohmann::json::array();
    // The sum counts each entry's own dump, so the finished text comes out somewhat larger than
    // the limit, through the title and the deeper indentation.
    for (std::size_t i = 0, size = 0; size < 1'000'000; ++i) {
        const std::string n = std::to_string(i);
        nlohmann::json entry;
        // Entry 1000 comes well before the size limit. Its flags are BannerAd "1" as text,
        // Interstitial 0 as a number and Slider "0" as text, so both forms are read.
        entry["packagename"] = i == 1000 ? kOwnPackage : "com.maker.game" + n;
        // The flags arrive as numbers or as texts holding numbers.
        entry["BannerAd"] = i % 2 ? nlohmann::json(i % 3) : nlohmann::json(std::to_string(i % 3));
        entry["Interstitial"] = i % 4;
        entry["Slider"] = std::to_string(i % 5);
        entry["icon"] = "https://cdn.maker.example/icons/game" + n + ".png";
        entry["linkofgame"] = "https://store.example/apps/details?id=com.maker.game" + n;
        entry["image"] = "https://cdn.maker.example/banners/game" + n + ".jpg";
        entry["fullimage"] = "https://cdn.maker.example/full/game" + n + ".jpg";
        entry["GameName"] = "Maker Game Number " + n;
        // Measured before the move below, which leaves entry null.
        size += entry.dump(1).size();
        games.push_back(std::move(entry));
    }
    // Each inner pair starts with a string, so nlohmann/json makes an object of the braces, not an
    // array of arrays.
    return nlohmann::json{{"title", "More games"}, {"games", std::move(games)}}.dump(1);
}

// Built on the first call and then kept, so both benchmarks read identical bytes.
const std::string& document() {
    static const std::string text = promotionDocument();
    return text;
}

// The own entry is left out of all five vectors, so one index means the same game in each. The
// flags keep 1 unless that entry is found; with this document they end as 1, 0 and 0.
struct Lists {
    std::string title;
    std::vector<std::string> icon, link, image, full, name;
    std::int64_t banner = 1, interstitial = 1, slider = 1;
};

// Fails the benchmark run when a read fails, as the feed would stop its parse.
template <typename T>
T need(gs::JsonResult<T> r, benchmark::State& state) {
    // SkipWithError does not leave the function: the current iteration runs on with an empty
    // value, and a failed size gives a count of 0, so the walks are passed over.
    if (!r) state.SkipWithError(r.error().c_str());
    return std::move(r).valueOr(T{});
}

void BM_ReaderFeed(benchmark::State& state) {
    for (auto _ : state) {
        Lists lists;
        // The result is indexed without being unwrapped first, so a failed parse comes to light in
        // the first need below.
        gs::JsonResult<gs::Json> doc = gs::Json::parse(document());
        lists.title = need(doc["title"].text(), state);
        const gs::Json games = need(doc["games"], state);
        const std::size_t count = need(games.size(), state);
        for (std::size_t i = 0; i < count; ++i) {
            const gs::Json entry = need(games[i], state);
            if (need(entry["packagename"].text(), state) == kOwnPackage) {
                lists.banner = need(entry["BannerAd"].integer(), state);
                lists.interstitial = need(entry["Interstitial"].integer(), state);
                lists.slider = need(entry["Slider"].integer(), state);
            } else {
                lists.icon.push_back(need(entry["icon"].text(), state));
                lists.link.push_back(need(entry["linkofgame"].text(), state));
            }
        }
        // The entry and its package name are fetched again in each pass; that repeated lookup is
        // part of what is timed.
        for (std::size_t i = 0; i < count; ++i) {
            const gs::Json entry = need(games[i], state);
            if (need(entry["packagename"].text(), state) != kOwnPackage)
                lists.image.push_back(need(entry["image"].text(), state));
        }
        for (std::size_t i = 0; i < count; ++i) {
            const gs::Json entry = need(games[i], state);
            if (need(entry["packagename"].text(), state) != kOwnPackage) {
                lists.full.push_back(need(entry["fullimage"].text(), state));
                lists.name.push_back(need(entry["GameName"].text(), state));
            }
        }
        benchmark::DoNotOptimize(lists);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document().size()));
}

// The same work written straight against nlohmann/json, with the same checks for missing
// members and the same text forms, but without messages.
const nlohmann::json* member(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    // Points into the parsed document, so it is valid only while that document lives.
    return it == object.end() ? nullptr : &*it;
}

std::string textOf(const nlohmann::json* v, benchmark::State& state) {
    if (!v) {
        state.SkipWithError("missing");
        return {};
    }
    if (v->is_string()) return v->get_ref<const std::string&>();
    // True for unsigned numbers too, so the number 2 and the text "2" give the same result.
    if (v->is_number_integer()) return std::to_string(v->get<std::int64_t>());
    return v->dump();
}

std::int64_t integerOf(const nlohmann::json* v, benchmark::State& state) {
    const std::string text = textOf(v, state);
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12x" stops at the x and fails, as does an empty text.
    if (ec != std::errc() || end != text.data() + text.size()) state.SkipWithError("not integer");
    return value;
}

void BM_NlohmannFeed(benchmark::State& state) {
    for (auto _ : state) {
        Lists lists;
        const std::string& text = document();
        nlohmann::json doc = nlohmann::json::parse(text.data(), text.data() + text.size());
        lists.title = textOf(member(doc, "title"), state);
        const nlohmann::json* games = member(doc, "games");
        if (!games || !games->is_array()) state.SkipWithError("no games");
        // A missing member gives 0, which keeps the loops below from following a null pointer.
        const std::size_t count = games ? games->size() : 0;
        for (std::size_t i = 0; i < count; ++i) {
            const nlohmann::json& entry = (*games)[i];
            if (textOf(member(entry, "packagename"), state) == kOwnPackage) {
                lists.banner = integerOf(member(entry, "BannerAd"), state);
                lists.interstitial = integerOf(member(entry, "Interstitial"), state);
                lists.slider = integerOf(member(entry, "Slider"), state);
            } else {
                lists.icon.push_back(textOf(member(entry, "icon"), state));
                lists.link.push_back(textOf(member(entry, "linkofgame"), state));
            }
        }
        for (std::size_t i = 0; i < count; ++i) {
            const nlohmann::json& entry = (*games)[i];
            if (textOf(member(entry, "packagename"), state) != kOwnPackage)
                lists.image.push_back(textOf(member(entry, "image"), state));
        }
        for (std::size_t i = 0; i < count; ++i) {
            const nlohmann::json& entry = (*games)[i];
            if (textOf(member(entry, "packagename"), state) != kOwnPackage) {
                lists.full.push_back(textOf(member(entry, "fullimage"), state));
                lists.name.push_back(textOf(member(entry, "GameName"), state));
            }
        }
        benchmark::DoNotOptimize(lists);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document().size()));
}

BENCHMARK(BM_NlohmannFeed)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReaderFeed)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The names must carry the min_time suffix that MinTime(2.0) adds to the registered ones.
GS_BENCH_RATIO("JSON reader: 1 MB promotion document, parse + feed walk",
               "BM_ReaderFeed/min_time:2.000", "BM_NlohmannFeed/min_time:2.000", 1.3);

} // namespace
