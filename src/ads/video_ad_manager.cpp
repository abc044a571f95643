#include "ads/video_ad_manager.h"

#include "ads/ads_lookup.h"
#include "ads/rewarded_video.h"

#include <memory>

namespace gs {

GS_COMPONENT(videoAdManager);

namespace {

// Logs the result of a rewarded placement's show. The callback holds the logger and the store
// rather than the component, so a result that arrives after the ad manager is gone is still
// handled; the credit, if any, is given at most once however often the network answers.
// Without a key nothing is credited.
std::function<void(ShowResult)> resultHandler(Application& app, std::string key, int credit) {
    auto answered = std::make_shared<bool>(false);
    return [&app, key = std::move(key), credit, answered](ShowResult result) {
        if (*answered) return;
        *answered = true;
        switch (result) {
        case ShowResult::Finished:
            app.log().info("The ad was successfully shown.");
            if (!key.empty()) app.prefs().setInt(key, app.prefs().getInt(key, 0) + credit);
            break;
        case ShowResult::Skipped:
            app.log().info("The ad was skipped before reaching the end.");
            break;
        case ShowResult::Failed:
            app.log().error("The ad failed to be shown.");
            break;
        }
    };
}

} // namespace

void videoAdManager::Awake() {
    app().videoAds().initialize(VideoAdGameId, false);
}

void videoAdManager::ShowAd() {
    if (CheckVideo()) {
        app().videoAds().show();
        return;
    }
    if (auto* next = ads::componentOn<RewardedVideo>(world(), ads::kManagerObject))
        next->ShowRewardedVideo();
}

void videoAdManager::ShowRewardedAd() {
    if (!CheckRewardedVideo()) return;
    app().videoAds().show(kRewardedPlacement,
                          resultHandler(app(), RewardPlayerPreference, AmountOfReward));
}

void videoAdManager::ShowRewardedAd_withoutReward() {
    if (CheckRewardedVideo()) {
        app().videoAds().show(kRewardedPlacement, resultHandler(app(), {}, 0));
        return;
    }
    if (auto* self = ads::componentOn<videoAdManager>(world(), ads::kManagerObject)) self->ShowAd();
}

bool videoAdManager::CheckVideo() const {
    return app().videoAds().isReady();
}

bool videoAdManager::CheckRewardedVideo() const {
    return app().videoAds().isReady(kRewardedPlacement);
}

} // namespace gs
