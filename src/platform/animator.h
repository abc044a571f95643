#pragma once
// Animator: the state machine that poses a character or a widget. States are played by name
// and named parameters are set; the state on show and every play are kept so that tests and
// scenarios can read them back. Drawing the pose is the window's business.

#include "platform/describe.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace gs {

// One request to play a state.
struct AnimatorPlay {
    std::string state;
    double time = 0;   // scaled game time of the request
    long frame = 0;    // frame count of the request
    bool shown = true; // false when the animator was off or its object inactive (ignored)
};

class Animator : public Behaviour {
public:
    // State shown when the animator first wakes, until a state is played.
    std::string defaultState;
    // Playback speed factor (1 = normal); kept for the window.
    float speed = 1;

    // Shows `state` from its start. While the animator is off or its object inactive, the
    // request is recorded (shown = false) and ignored, as the state machine is not running.
    void play(std::string_view state);
    // The state on show ("" when none).
    const std::string& currentState() const { return current_; }
    // Every play request, oldest first.
    const std::vector<AnimatorPlay>& history() const { return history_; }
    // How many shown plays of `state` there were.
    int playCount(std::string_view state) const;

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    // A trigger stays set until reset (or consumed by whoever reads it with consumeTrigger).
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool getTrigger(std::string_view name) const;
    bool consumeTrigger(std::string_view name);

    void Awake();

    static void describe(Describe<Animator>& d) {
        d.fields<&Animator::defaultState, &Animator::speed>();
    }

private:
    std::string current_;
    std::vector<AnimatorPlay> history_;
    std::map<std::string, bool, std::less<>> bools_, triggers_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, int, std::less<>> ints_;
};

} // namespace gs
