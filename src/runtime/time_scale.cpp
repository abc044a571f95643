/*
 * Keeps a list of scale requests, one per reason, and sets the clock to the lowest. Each change to
 * the list ends in apply, so the clock follows at once.
 */
#include "platform/time_scale.h"

#include "platform/time.h"

#include <algorithm>

namespace gs {

void TimeScale::request(std::string_view reason, float scale) {
    scale = std::max(scale, 0.0f);
    auto it = std::find_if(requests_.begin(), requests_.end(),
                           [&](const auto& r) { return r.first == reason; });
    // A repeated reason replaces its old scale, so one release is enough.
    if (it != requests_.end())
        it->second = scale;
    else
        requests_.emplace_back(std::string(reason), scale);
    apply();
}

void TimeScale::release(std::string_view reason) {
    std::erase_if(requests_, [&](const auto& r) { return r.first == reason; });
    apply();
}

void TimeScale::releaseAll() {
    requests_.clear();
    apply();
}

bool TimeScale::requested(std::string_view reason) const {
    return std::any_of(requests_.begin(), requests_.end(),
                       [&](const auto& r) { return r.first == reason; });
}

float TimeScale::effective() const {
    // Starting at 1 means requests can slow time but not speed it up: 0.5 and 2 give 0.5.
    float scale = 1;
    for (const auto& r : requests_)
        scale = std::min(scale, r.second);
    return scale;
}

void TimeScale::apply() {
    time_.setTimeScale(effective());
}

} // namespace gs
