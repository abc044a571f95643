/*
 * Stands in for two ad networks by playing back configured outcomes. Requests are noted in the
 * journal of the shared AdSimulation, and their effects are either queued on a network's
 * AdTimeline or put on show through showFullScreen. Time moves only through polling: each network
 * advances its own timeline, and the banner network's poll also counts down the full-screen ad,
 * whichever network showed it. The single full-screen slot is shared, so a new ad from one network
 * closes an ad of the other.
 */
#include "services/simulated_ads.h"

#include <algorithm>
#include <utility>

namespace gs {

// A negative delay counts as 0. Work with delay 0 is due at once but still waits for the next
// advance.
void AdTimeline::at(double delay, std::function<void()> work) {
    due_.push_back({now_ + std::max(0.0, delay), std::move(work)});
}

void AdTimeline::advance(double elapsed) {
    now_ += elapsed;
    // Work may schedule more work; what it schedules for now runs at the next poll.
    std::vector<Due> ready;
    // Work not yet due moves to the front and stays; the rest leaves due_ before any of it runs,
    // so a callback that calls at() cannot disturb the loop below. With now_ at 5, work for 5 runs
    // and work for 5.1 waits.
    auto split = std::stable_partition(due_.begin(), due_.end(),
                                       [&](const Due& d) { return d.time > now_; });
    std::move(split, due_.end(), std::back_inserter(ready));
    due_.erase(split, due_.end());
    // After a long poll, a 1-second load still finishes before a 2-second one asked for earlier.
    // The stable sort keeps work of equal time in the order it was queued.
    std::stable_sort(ready.begin(), ready.end(),
                     [](const Due& a, const Due& b) { return a.time < b.time; });
    for (Due& d : ready)
        d.work();
}

void AdSimulation::showFullScreen(std::string title, std::function<void(bool)> end) {
    closeFullScreen();
    if (showSeconds <= 0) {
        // Interstitials and plain videos pass an empty ending, and calling an empty std::function
        // throws.
        if (end) end(true);
        return;
    }
    fullScreen = FullScreenAd{std::move(title), showSeconds, std::move(end)};
}

void AdSimulation::closeFullScreen() {
    if (!fullScreen) return;
    // The ending is moved out and the slot cleared before the call, because the ending may put
    // another ad on show; clearing afterwards would wipe that new ad.
    auto end = std::move(fullScreen->end);
    fullScreen.reset();
    if (end) end(false);
}

void AdSimulation::advanceFullScreen(double elapsed) {
    if (!fullScreen) return;
    fullScreen->secondsLeft -= elapsed;
    // An ad of 5 seconds polled every 2 has 3 left, then 1, and ends at the third poll with -1.
    if (fullScreen->secondsLeft > 0) return;
    auto end = std::move(fullScreen->end);
    fullScreen.reset();
    if (end) end(true);
}

namespace {

const char* sizeText(AdSize size) {
    return size == AdSize::Banner ? "320x50" : "300x250";
}

const char* positionText(AdPosition position) {
    return position == AdPosition::Top ? "top" : "bottom-left";
}

// The state lives in a ScreenBanner shared with the simulation's list and with pending loads, so
// both stay valid once the view is gone. Dropping the view does not take the banner down; only
// destroy does.
class SimBanner final : public BannerView {
public:
    SimBanner(std::shared_ptr<AdSimulation> sim, std::shared_ptr<AdTimeline> timeline,
              std::string name, AdSize size, AdPosition position)
        : sim_(std::move(sim)), timeline_(std::move(timeline)), name_(std::move(name)),
          state_(std::make_shared<ScreenBanner>(ScreenBanner{size, position})) {
        sim_->banners.push_back(state_);
    }

    void loadAd(const AdRequest&) override {
        sim_->calls.push_back("banner.load " + name_);
        if (state_->destroyed) return;
        // Read when the load is asked for, so changing the setting later does not affect a load
        // under way.
        bool fills = sim_->settings.bannerFill;
        timeline_->at(sim_->settings.loadSeconds, [sim = sim_, state = state_, fills] {
            // A load can come due after destroy, or after an earlier load already showed the
            // banner; counting it then would leave bannersOnScreen too high.
            if (!fills || state->destroyed || state->onScreen) return;
            state->onScreen = true;
            ++sim->bannersOnScreen;
        });
    }

    void destroy() override {
        if (state_->destroyed) return;
        state_->destroyed = true;
        sim_->calls.push_back("banner.destroy " + name_);
        // A banner destroyed while still loading was never counted, so it must not be subtracted.
        if (state_->onScreen) --sim_->bannersOnScreen;
        state_->onScreen = false;
        std::erase(sim_->banners, state_);
    }

private:
    std::shared_ptr<AdSimulation> sim_;
    std::shared_ptr<AdTimeline> timeline_;
    std::string name_;
    std::shared_ptr<ScreenBanner> state_;
};

// The loaded flag is shared with the queued work, so a load that comes due after this object is
// gone still has a valid place to write.
class SimInterstitial final : public InterstitialAd {
public:
    SimInterstitial(std::shared_ptr<AdSimulation> sim, std::shared_ptr<AdTimeline> timeline,
                    std::string unit)
        : sim_(std::move(sim)), timeline_(std::move(timeline)), unit_(std::move(unit)),
          loaded_(std::make_shared<bool>(false)) {}

    void loadAd(const AdRequest&) override {
        sim_->calls.push_back("interstitial.load " + unit_);
        if (!sim_->settings.interstitialFill) return; // failures are silent
        timeline_->at(sim_->settings.loadSeconds, [loaded = loaded_] { *loaded = true; });
    }
    bool isLoaded() const override { return *loaded_; }
    void show() override {
        // Without a finished load nothing is shown or journalled. Each show uses up the load, so
        // the next one needs another loadAd.
        if (!*loaded_) return;
        *loaded_ = false;
        sim_->calls.push_back("interstitial.show " + unit_);
        sim_->showFullScreen("Interstitial", {});
    }

private:
    std::shared_ptr<AdSimulation> sim_;
    std::shared_ptr<AdTimeline> timeline_;
    std::string unit_;
    std::shared_ptr<bool> loaded_;
};

// Queued work and endings capture this object directly. That holds because the timeline is run
// only by the poll of the network that owns the object, and that network's destructor drops the ad
// on show.
class SimRewardBasedVideo final : public RewardBasedVideoAd {
public:
    SimRewardBasedVideo(std::shared_ptr<AdSimulation> sim, std::shared_ptr<AdTimeline> timeline)
        : sim_(std::move(sim)), timeline_(std::move(timeline)) {}

    Subscription subscribe(RewardBasedVideoHandlers handlers) override {
        // Ids count up from 1, so an old id does not match a later subscriber.
        subscribers_.emplace_back(++lastId_, std::move(handlers));
        return lastId_;
    }
    void unsubscribe(Subscription id) override {
        std::erase_if(subscribers_, [id](const auto& s) { return s.first == id; });
    }
    void loadAd(const AdRequest&, std::string_view unitId) override {
        sim_->calls.push_back("reward_based_video.load " + std::string(unitId));
        const AdSimulationSettings& s = sim_->settings;
        bool fills = s.rewardBasedVideoFill;
        std::string failure = s.loadFailure;
        timeline_->at(s.loadSeconds, [this, fills, failure] {
            if (!fills) {
                raise([&](const RewardBasedVideoHandlers& h) {
                    if (h.failedToLoad) h.failedToLoad(failure);
                });
                return;
            }
            loaded_ = true;
            raise(&RewardBasedVideoHandlers::loaded);
        });
    }
    bool isLoaded() const override { return loaded_; }
    void show() override;

private:
    using Event = std::function<void()> RewardBasedVideoHandlers::*;

    // Calls every subscriber still subscribed when its turn comes.
    template <class Call>
    void raise(Call call) {
        // Works from a copy of the ids because a handler may change subscribers_ during the loop.
        // One added meanwhile is not called for this event, and one removed is skipped.
        std::vector<Subscription> ids;
        for (const auto& s : subscribers_)
            ids.push_back(s.first);
        for (Subscription id : ids) {
            auto it = std::find_if(subscribers_.begin(), subscribers_.end(),
                                   [id](const auto& s) { return s.first == id; });
            if (it == subscribers_.end()) continue;
            RewardBasedVideoHandlers handlers = it->second; // a handler may unsubscribe
            call(handlers);
        }
    }
    // Takes a member pointer such as &RewardBasedVideoHandlers::loaded; being no template, it wins
    // over the overload above. Handlers left empty are skipped.
    void raise(Event event) {
        raise([event](const RewardBasedVideoHandlers& h) {
            if (h.*event) (h.*event)();
        });
    }

    std::shared_ptr<AdSimulation> sim_;
    std::shared_ptr<AdTimeline> timeline_;
    std::vector<std::pair<Subscription, RewardBasedVideoHandlers>> subscribers_;
    Subscription lastId_ = 0;
    bool loaded_ = false;
};

void SimRewardBasedVideo::show() {
    if (!loaded_) return;
    loaded_ = false;
    sim_->calls.push_back("reward_based_video.show");
    const AdSimulationSettings& s = sim_->settings;
    // The load is already used up and the show journalled by now, but no event follows.
    if (s.rewardBasedVideoOutcome == AdShowOutcome::Failed) return; // nothing opens
    bool finished = s.rewardBasedVideoOutcome == AdShowOutcome::Finished;
    // Copied at the time of the show, so settings changed while the video plays do not alter its
    // reward.
    AdReward reward{s.rewardType, s.rewardAmount};
    // Opening and starting come at the next poll; the reward and the close when the video
    // ends, and a video closed before its end gives no reward.
    auto ending = [this, finished, reward](bool watchedToTheEnd) {
        if (finished && watchedToTheEnd)
            raise([&](const RewardBasedVideoHandlers& h) {
                if (h.rewarded) h.rewarded(reward);
            });
        raise(&RewardBasedVideoHandlers::closed);
    };
    timeline_->at(0, [this, ending] {
        raise(&RewardBasedVideoHandlers::opening);
        raise(&RewardBasedVideoHandlers::started);
        // With showSeconds at 0 the ending runs inside this call, so opening, started, any reward
        // and closed all arrive in the same poll.
        sim_->showFullScreen("Rewarded video", ending);
    });
}

ShowResult resultOf(AdShowOutcome outcome) {
    switch (outcome) {
    case AdShowOutcome::Finished:
        return ShowResult::Finished;
    case AdShowOutcome::Skipped:
        return ShowResult::Skipped;
    case AdShowOutcome::Failed:
        break;
    }
    // Placed after the switch so that a value outside the enum also counts as Failed.
    return ShowResult::Failed;
}

} // namespace

// video_ is built from the other two members, so they must stay declared before it.
SimulatedBannerNetwork::SimulatedBannerNetwork(std::shared_ptr<AdSimulation> simulation)
    : simulation_(std::move(simulation)), timeline_(std::make_shared<AdTimeline>()),
      video_(std::make_unique<SimRewardBasedVideo>(simulation_, timeline_)) {}

SimulatedBannerNetwork::~SimulatedBannerNetwork() {
    // Reset rather than closed: closing would run the ending, which may refer to the video about
    // to be destroyed.
    simulation_->fullScreen.reset();
}

void SimulatedBannerNetwork::initialize(std::function<void()> done) {
    simulation_->calls.push_back("banner_network.initialize");
    if (done) timeline_->at(0, std::move(done));
}

void SimulatedBannerNetwork::initialize(std::string_view appId) {
    simulation_->calls.push_back("banner_network.initialize " + std::string(appId));
}

std::unique_ptr<BannerView> SimulatedBannerNetwork::createBanner(std::string_view unitId,
                                                                 AdSize size, AdPosition position) {
    // Gives journal names such as "<unit> 320x50 top", which the banner repeats in its load and
    // destroy lines.
    std::string name = std::string(unitId) + " " + sizeText(size) + " " + positionText(position);
    simulation_->calls.push_back("banner.create " + name);
    return std::make_unique<SimBanner>(simulation_, timeline_, name, size, position);
}

std::unique_ptr<InterstitialAd>
SimulatedBannerNetwork::createInterstitial(std::string_view unitId) {
    simulation_->calls.push_back("interstitial.create " + std::string(unitId));
    return std::make_unique<SimInterstitial>(simulation_, timeline_, std::string(unitId));
}

// One object serves the whole life of the network, and the reference ends with it.
RewardBasedVideoAd& SimulatedBannerNetwork::rewardBasedVideo() {
    return *video_;
}

void SimulatedBannerNetwork::poll(double elapsed) {
    timeline_->advance(elapsed);
    // Runs after the timeline, so a rewarded video opened by this very poll is counted down by it
    // too: 5 seconds and a poll of 1 leave 4.
    simulation_->advanceFullScreen(elapsed);
}

SimulatedVideoNetwork::SimulatedVideoNetwork(std::shared_ptr<AdSimulation> simulation)
    : simulation_(std::move(simulation)) {}

SimulatedVideoNetwork::~SimulatedVideoNetwork() {
    // The ending captures this network and its timeline, so it is dropped uncalled.
    simulation_->fullScreen.reset();
}

void SimulatedVideoNetwork::initialize(std::string_view gameId, bool testMode) {
    simulation_->calls.push_back("video.initialize " + std::string(gameId) +
                                 (testMode ? " test" : ""));
}

bool SimulatedVideoNetwork::isReady() const {
    return simulation_->settings.videoReady;
}

bool SimulatedVideoNetwork::isReady(std::string_view placement) const {
    return placement == "rewardedVideo" ? simulation_->settings.rewardedVideoReady
                                        : simulation_->settings.videoReady;
}

void SimulatedVideoNetwork::show() {
    if (!isReady()) return;
    simulation_->calls.push_back("video.show");
    simulation_->showFullScreen("Video", {});
}

void SimulatedVideoNetwork::show(std::string_view placement, std::function<void(ShowResult)> done) {
    ShowResult result = ShowResult::Failed;
    if (isReady(placement)) {
        simulation_->calls.push_back("video.show " + std::string(placement));
        result = resultOf(simulation_->settings.videoOutcome);
    }
    // Covers both a placement that is not ready and a configured failure: nothing goes on show and
    // done hears Failed at the next poll. Only the second case is journalled.
    if (result == ShowResult::Failed) {
        if (done) timeline_.at(0, [done = std::move(done), result] { done(result); });
        return;
    }
    // The result comes at the next poll once the video has ended; one closed before its end
    // is skipped.
    auto ending = [this, done = std::move(done), result](bool watchedToTheEnd) {
        // A configured Skipped stays Skipped even when the time runs out; closing early turns
        // Finished into Skipped.
        ShowResult r = watchedToTheEnd ? result : ShowResult::Skipped;
        if (done) timeline_.at(0, [done, r] { done(r); });
    };
    simulation_->showFullScreen("Rewarded video", std::move(ending));
}

} // namespace gs
