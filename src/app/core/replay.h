#pragma once
// Record and replay of a run. A recording keeps what the game started from (the progress
// store, the first scene, the screen size, the random seed) and, for every frame, what the
// player fed the world's Input: the pointer, the keys and buttons held and tapped, the look of
// the pad and of a drag, and controls set whole (by a bot). Frames are of one fixed step, so a
// replay at that step does what the run did; both end by hashing the world's state, and a
// replay that ends elsewhere says so.
//
// The file is JSON; runs of identical frames are kept once with their count:
//   {"replay": 1, "seed": 1, "scene": "Boot", "screen": [1280, 720], "step": 0.016666,
//    "prefs": {"CurrentLevel": 3}, "frames": [[120, {}], [1, {"pointer": [640, 360, "tap"]}]],
//    "hash": "9c0f..."}
// The pad's sticks handed to on-screen sticks by the window are not kept.

#include "platform/controls.h"
#include "platform/math.h"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace gs {

class Application;
class Input;

// One frame of what the player fed the Input.
struct InputFrame {
    Vec2 pointer;
    bool pointerHeld = false;
    bool pointerDown = false;               // went down this frame
    bool pointerUp = false;                 // went up this frame
    std::vector<std::string> keys, keyTaps; // held; down and up again within the frame
    std::vector<std::string> buttons, buttonTaps;
    Vec2 padLook, dragLook;
    std::optional<Controls> controls; // set whole this frame

    bool operator==(const InputFrame&) const = default;
};

// What the Input holds now, as a frame to record.
InputFrame captureInput(const Input& input);
// Feeds `frame` into `input`, which holds `before` (the frame fed last), so that it holds the
// same as when the frame was recorded.
void applyInput(const InputFrame& frame, const InputFrame& before, Input& input);

nlohmann::json toJson(const InputFrame& frame);
// Throws std::runtime_error naming the key that is wrong.
InputFrame inputFrameFromJson(const nlohmann::json& j);

// A hash of the world's state: every object's path, switch and pose outside the interface's
// canvases, the process-wide game values, the progress store and the scene, as 16 hex digits.
std::string stateHash(Application& app);

// Writes a run as it is played. Create it before the first scene starts.
class Recorder {
public:
    static constexpr double kStep = 1.0 / 60.0;
    Recorder(Application& app, std::filesystem::path file, std::uint32_t seed);
    // Call after the frame's input was fed, before the world's frame.
    void beforeFrame();
    // Writes the file with the final state's hash; throws std::runtime_error when it cannot.
    void finish();

private:
    Application& app_;
    std::filesystem::path file_;
    nlohmann::json doc_;
    std::vector<std::pair<int, InputFrame>> frames_;
};

struct ReplayResult {
    int frames = 0;
    std::string hash, recordedHash;
    bool matches() const { return recordedHash.empty() || hash == recordedHash; }
};

// Plays a recording headless on `contentDir` at its fixed step. Throws std::runtime_error for
// a file that is not a recording, naming what is wrong.
ReplayResult replay(const std::filesystem::path& file, const std::filesystem::path& contentDir);

// The command-line form: prints "replay: N frames, state HASH" and whether it matches; 0 when
// it does.
int runReplay(const std::filesystem::path& file, const std::filesystem::path& contentDir,
              std::ostream& out);

} // namespace gs
