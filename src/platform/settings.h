#pragma once
// The game's settings: values outside any scene that the game reads but never writes. They are
// loaded from content/settings.json (or the file given with --settings) and checked at start,
// so every value here is present and well-formed.

#include <cstdint>
#include <string>

namespace gs {

struct StoreLinkSettings {
    std::string gamePage;      // the game's own store page (rate-us, the result's rate button)
    std::string developerPage; // the maker's developer page (more apps)
};

struct PromotionSettings {
    std::string serverBase;        // https base address of the server answering "/games/getjson"
    std::string secondaryDocument; // https address of the secondary promotion document
    std::string packageName;       // the game's own package id, as the promotion feed lists it
};

// How the simulated ad networks behave where no real SDK serves (the "ads.simulation" block,
// optional: these defaults when absent).
enum class AdShowOutcome { Finished, Skipped, Failed };

struct AdSimulationSettings {
    bool bannerFill = true;              // banners load
    bool interstitialFill = true;        // interstitials load
    bool rewardBasedVideoFill = true;    // the reward-based video loads
    double loadSeconds = 1;              // unscaled time a load takes, whether it fills or fails
    std::string loadFailure = "No fill"; // the message of a load that does not fill
    AdShowOutcome rewardBasedVideoOutcome = AdShowOutcome::Finished; // skipped: no reward event
    std::string rewardType = "coins"; // the reward-based video's reward
    double rewardAmount = 10;
    bool videoReady = true;         // video network: default placement ready
    bool rewardedVideoReady = true; // video network: placement "rewardedVideo" ready
    AdShowOutcome videoOutcome = AdShowOutcome::Finished; // result of a placement's show
};

struct AdSettings {
    std::string bannerAppId;            // banner network: application id
    std::string bannerUnitId;           // banner network: top banner unit
    std::string mediumRectangleUnitId;  // banner network: medium-rectangle unit
    std::string interstitialUnitId;     // banner network: interstitial unit
    std::string rewardBasedVideoUnitId; // banner network: reward-based video unit
    std::string videoGameId;            // video network: game id
    std::string rewardKey;              // progress-store key a finished rewarded video credits
    int rewardAmount = 0;               // added to rewardKey per finished rewarded video
    AdSimulationSettings simulation;
};

struct HttpSettings {
    int connectTimeoutMs = 0;       // longest wait for a connection
    int totalTimeoutMs = 0;         // longest time for a whole request
    int lowSpeedLimitBytesPerS = 0; // a transfer slower than this ...
    int lowSpeedTimeS = 0;          // ... for this many seconds is given up
    std::int64_t maxBodyBytes = 0;  // largest response body accepted
};

struct Settings {
    StoreLinkSettings store;
    PromotionSettings promotion;
    AdSettings ads;
    HttpSettings http;
};

} // namespace gs
