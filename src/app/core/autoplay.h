#pragma once
// The autoplay bot: plays a level of the shipped game through what a player has — the
// pointer on the screen's buttons and the controls value (move, look, fire, powers, steer,
// throttle) — from what it can see: the panels on the screen, the body in play, the enemies,
// key points and target cars around it. It never sets game state. A level is won when the
// result panel shows its completion, lost when the failure panel shows or time runs out.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace gs {

class Application;

struct AutoplayResult {
    int level = 0;
    bool won = false;
    double seconds = 0; // game time from the level's start to its result
    int stars = 0;
    std::string why; // for a loss: what ended it
};

struct AutoplayOptions {
    int robot = 0;                 // "CurrentItemInPlay"
    double limitSeconds = 240;     // game time before the bot gives up
    std::ostream* trace = nullptr; // set: a line a second on what the bot goes for
    std::filesystem::path record;  // set: the run is recorded there (one level only)
};

// Plays `level` headless at the fixed step on `contentDir`.
AutoplayResult autoplayLevel(const std::filesystem::path& contentDir, int level,
                             const AutoplayOptions& options = {});

// Plays each level and prints a table of level, result, time and stars; 0 when every level
// was won.
int runAutoplay(const std::filesystem::path& contentDir, const std::vector<int>& levels,
                const AutoplayOptions& options, std::ostream& out);

// The bot itself, for a front end that drives the frames (a window, a recording).
class AutoplayBot {
public:
    explicit AutoplayBot(Application& app) : app_(app) {}
    // Looks at the world and feeds this frame's input. Call before each world frame.
    void beforeFrame();
    bool finished() const { return won_ || lost_; }
    bool won() const { return won_; }
    int stars() const { return stars_; }
    const std::string& why() const { return why_; }
    void setTrace(std::ostream* trace) { trace_ = trace; }

private:
    struct Impl;
    Application& app_;
    bool won_ = false, lost_ = false;
    int stars_ = 0;
    std::string why_;
    std::ostream* trace_ = nullptr;
    // What the bot remembers between frames.
    int frame_ = 0;
    int tapRelease_ = -1;
    int lastFire_ = -100, lastPower_ = -1000;
    float stuckFor_ = 0, sidestepFor_ = 0, sidestepSign_ = 1;
    float lastX_ = 0, lastZ_ = 0;
};

} // namespace gs
