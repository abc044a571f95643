/*
 * Turns the player's input into frames, the frames into JSON and back, and checks by a state hash
 * that a rerun ends where the recorded run did. Recorder notes the start, takes one captured frame
 * before each world frame and writes the file in finish(). replay() goes the other way: it builds
 * an application from the recorded start, parses each run of frames and feeds it through
 * applyInput(), which needs the previous frame to know what to let go. captureInput() and
 * applyInput() must change together, as must toJson() and inputFrameFromJson(), and both ends
 * share stateHash().
 */
#include "app/core/replay.h"

#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/statics.h"
#include "platform/world.h"
#include "services/memory_prefs.h"

#include <bit>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace gs {
namespace {

using nlohmann::json;

// A float widens to the double that JSON numbers are kept in, so a finite value reads back exactly
// and the replay gets the same input.
json vec2(Vec2 v) {
    return json::array({v.x, v.y});
}

Vec2 vec2From(const json& j, const char* key) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        throw std::runtime_error(std::string("\"") + key + "\" must be [x, y]");
    return {j[0].get<float>(), j[1].get<float>()};
}

std::vector<std::string> names(const json& j, const char* key) {
    if (!j.is_array()) throw std::runtime_error(std::string("\"") + key + "\" must be a list");
    std::vector<std::string> out;
    for (const json& n : j) {
        if (!n.is_string())
            throw std::runtime_error(std::string("\"") + key + "\" must list names");
        out.push_back(n.get<std::string>());
    }
    return out;
}

// A button of set controls: "h" held, "p" pressed, "r" released.
json button(const ControlButton& b) {
    // Held and pressed are separate: a button that went down this frame and stays down gives "hp",
    // an idle one an empty text.
    std::string s;
    if (b.held) s += 'h';
    if (b.pressed) s += 'p';
    if (b.released) s += 'r';
    return s;
}

ControlButton buttonFrom(const json& j) {
    if (!j.is_string()) throw std::runtime_error("a control button must be a text of h, p, r");
    std::string s = j.get<std::string>();
    if (s.find_first_not_of("hpr") != std::string::npos)
        throw std::runtime_error("a control button must be a text of h, p, r");
    return {s.find('h') != std::string::npos, s.find('p') != std::string::npos,
            s.find('r') != std::string::npos};
}

json controlsJson(const Controls& c) {
    json powers = json::array();
    for (const ControlButton& p : c.powers)
        powers.push_back(button(p));
    // A braced list whose entries are all pairs led by a text becomes a JSON object, so each entry
    // here must stay a pair.
    return {{"move", vec2(c.move)},   {"look", vec2(c.look)},       {"steer", c.steer},
            {"throttle", c.throttle}, {"brake", c.brake},           {"jump", button(c.jump)},
            {"fire", button(c.fire)}, {"sprint", button(c.sprint)}, {"powers", powers}};
}

Controls controlsFrom(const json& j) {
    if (!j.is_object()) throw std::runtime_error("\"controls\" must be an object");
    Controls c;
    // at() throws json::exception for a missing key, so a recording must carry every control read
    // here; inputFrameFromJson() turns that into a std::runtime_error.
    c.move = vec2From(j.at("move"), "move");
    c.look = vec2From(j.at("look"), "look");
    c.steer = j.at("steer").get<float>();
    c.throttle = j.at("throttle").get<float>();
    c.brake = j.at("brake").get<float>();
    c.jump = buttonFrom(j.at("jump"));
    c.fire = buttonFrom(j.at("fire"));
    c.sprint = buttonFrom(j.at("sprint"));
    const json& powers = j.at("powers");
    if (!powers.is_array() || powers.size() != kPowerButtons)
        throw std::runtime_error("\"powers\" must list " + std::to_string(kPowerButtons) +
                                 " buttons");
    for (std::size_t i = 0; i < kPowerButtons; ++i)
        c.powers[i] = buttonFrom(powers[i]);
    return c;
}

Key keyOf(const std::string& name) {
    std::optional<Key> key = keyFromName(name);
    if (!key) throw std::runtime_error("unknown key \"" + name + "\"");
    return *key;
}

bool holds(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// FNV-1a, 64 bits.
class Hasher {
public:
    void add(std::string_view s) {
        for (unsigned char c : s)
            byte(c);
        // The closing zero keeps neighbouring texts apart: without it "ab", "c" and "a", "bc"
        // would feed the same bytes.
        byte(0);
    }
    void add(float f) {
        auto bits = std::bit_cast<std::uint32_t>(f == 0 ? 0.0f : f); // -0 and 0 alike
        for (int i = 0; i < 4; ++i)
            byte(static_cast<unsigned char>(bits >> (8 * i)));
    }
    void add(Vec3 v) {
        add(v.x);
        add(v.y);
        add(v.z);
    }
    std::string hex() const {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h_));
        return text;
    }

private:
    void byte(unsigned char c) {
        // FNV-1a mixes the byte in before multiplying; with the two steps swapped the hashes
        // differ and existing recordings no longer match.
        h_ ^= c;
        h_ *= 0x100000001b3ULL;
    }
    std::uint64_t h_ = 0xcbf29ce484222325ULL;
};

// The interface is left out: a recording checks what the game did, and a panel moved or added
// changes no play.
bool isInterface(const GameObject& o) {
    return o.getComponent<Canvas>() != nullptr;
}

// Walks the tree depth first, parent before children. A canvas object is skipped with its whole
// subtree. The order of the children counts, and so does the order of the calls below.
void hashObject(const GameObject& o, Hasher& h) {
    if (isInterface(o)) return;
    h.add(o.name());
    h.add(o.activeSelf() ? "on" : "off");
    h.add(o.transform().localPosition());
    Quat q = o.transform().localRotation();
    h.add(Vec3{q.x, q.y, q.z});
    h.add(q.w);
    for (const GameObject* child : o.children())
        hashObject(*child, h);
    // Marks where the children end, so the shape of the tree counts: without it A holding B and C
    // would hash like A holding B that holds C.
    h.add("end");
}

json prefsJson(const Prefs& prefs) {
    // Starts as an object, since an empty store must give {} and not null: replay() refuses
    // "prefs" that are not an object. Keys come out sorted, so the dump hashed by stateHash() does
    // not depend on the order of entries().
    json out = json::object();
    for (const auto& [key, value] : prefs.entries()) {
        if (const int* i = std::get_if<int>(&value))
            out[key] = *i;
        else
            out[key] = std::get<std::string>(value);
    }
    return out;
}

json readJson(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    try {
        return json::parse(in);
    } catch (const json::exception& e) {
        throw std::runtime_error(file.string() + ": not JSON: " + e.what());
    }
}

} // namespace

InputFrame captureInput(const Input& input) {
    InputFrame f;
    f.pointer = input.pointerPosition();
    f.pointerHeld = input.pointerHeld();
    f.pointerDown = input.pointerDown();
    f.pointerUp = input.pointerUp();
    for (std::size_t k = 0; k < kKeyCount; ++k) {
        Key key = static_cast<Key>(k);
        std::string name(keyName(key));
        // A key that went down this frame and is still held counts as held only; the tap list is
        // for one that is already up again, which the held state alone would lose.
        if (input.getKey(key))
            f.keys.push_back(name);
        else if (input.getKeyDown(key))
            f.keyTaps.push_back(name);
    }
    for (const std::string& b : input.heldButtons())
        f.buttons.push_back(b);
    for (const std::string& b : input.downButtons())
        if (!input.getButton(b)) f.buttonTaps.push_back(b);
    f.padLook = input.gamepadLook();
    f.dragLook = input.dragLook();
    if (input.controlsSet()) f.controls = input.controls();
    return f;
}

void applyInput(const InputFrame& f, const InputFrame& before, Input& input) {
    input.movePointer(f.pointer);
    // Both edges in one frame: a tap when the pointer ends up, a lift and a new touch when it
    // ends held.
    bool lift = f.pointerUp || (before.pointerHeld && !f.pointerHeld);
    // An edge also follows from the change in held, so a frame that says only "held" after one
    // that did not still presses, even without "down".
    bool touch = f.pointerDown || (!before.pointerHeld && f.pointerHeld);
    if (lift && f.pointerHeld) input.releasePointer();
    if (touch) input.pressPointer(f.pointer);
    if (lift && !f.pointerHeld) input.releasePointer();
    // Lets go only what the last frame held and this one does not. `before` must therefore be the
    // frame really fed last, or a key stays down.
    for (const std::string& k : before.keys)
        if (!holds(f.keys, k)) input.releaseKey(keyOf(k));
    for (const std::string& k : f.keys)
        input.pressKey(keyOf(k));
    for (const std::string& k : f.keyTaps) {
        input.pressKey(keyOf(k));
        input.releaseKey(keyOf(k));
    }
    for (const std::string& b : before.buttons)
        if (!holds(f.buttons, b)) input.releaseButton(b);
    for (const std::string& b : f.buttons)
        if (!input.getButton(b)) input.pressButton(b);
    for (const std::string& b : f.buttonTaps) {
        input.pressButton(b);
        input.releaseButton(b);
    }
    input.setGamepadLook(f.padLook);
    input.setDragLook(f.dragLook);
    // Set controls hold for one frame, so they are fed again on every frame that has them, and a
    // frame without them releases them.
    if (f.controls)
        input.setControls(*f.controls, ControlsHold::ThisFrame);
    else
        input.releaseControls();
}

json toJson(const InputFrame& f) {
    // Only what differs from an idle frame is written: an idle frame gives {}, and the defaults of
    // InputFrame fill the rest back in on reading.
    json j = json::object();
    // The position is written even when nothing touches, as applyInput() moves the pointer every
    // frame; only an idle pointer at [0, 0] is left out.
    if (f.pointerHeld || f.pointerDown || f.pointerUp || f.pointer != Vec2{}) {
        json p = vec2(f.pointer);
        // A touch that starts and stays gives "held+down", a tap "down+up", a bare move an empty
        // text.
        std::string state = f.pointerHeld ? "held" : "";
        if (f.pointerDown) state += state.empty() ? "down" : "+down";
        if (f.pointerUp) state += state.empty() ? "up" : "+up";
        p.push_back(state);
        j["pointer"] = p;
    }
    if (!f.keys.empty()) j["keys"] = f.keys;
    if (!f.keyTaps.empty()) j["keyTaps"] = f.keyTaps;
    if (!f.buttons.empty()) j["buttons"] = f.buttons;
    if (!f.buttonTaps.empty()) j["buttonTaps"] = f.buttonTaps;
    if (f.padLook != Vec2{}) j["padLook"] = vec2(f.padLook);
    if (f.dragLook != Vec2{}) j["dragLook"] = vec2(f.dragLook);
    if (f.controls) j["controls"] = controlsJson(*f.controls);
    return j;
}

InputFrame inputFrameFromJson(const json& j) {
    if (!j.is_object()) throw std::runtime_error("a frame must be an object");
    InputFrame f;
    for (const auto& [key, value] : j.items()) {
        if (key == "pointer") {
            if (!value.is_array() || value.size() != 3 || !value[2].is_string())
                throw std::runtime_error("\"pointer\" must be [x, y, state]");
            f.pointer = vec2From(json::array({value[0], value[1]}), "pointer");
            std::string s = value[2].get<std::string>();
            f.pointerHeld = s.find("held") != std::string::npos;
            f.pointerDown = s.find("down") != std::string::npos;
            f.pointerUp = s.find("up") != std::string::npos;
        } else if (key == "keys") {
            f.keys = names(value, "keys");
        } else if (key == "keyTaps") {
            f.keyTaps = names(value, "keyTaps");
        } else if (key == "buttons") {
            f.buttons = names(value, "buttons");
        } else if (key == "buttonTaps") {
            f.buttonTaps = names(value, "buttonTaps");
        } else if (key == "padLook") {
            f.padLook = vec2From(value, "padLook");
        } else if (key == "dragLook") {
            f.dragLook = vec2From(value, "dragLook");
        } else if (key == "controls") {
            try {
                f.controls = controlsFrom(value);
            } catch (const json::exception& e) {
                throw std::runtime_error(std::string("\"controls\": ") + e.what());
            }
        } else {
            throw std::runtime_error("a frame has no key \"" + key + "\"");
        }
    }
    // Unknown key names fail here, where replay() can name the run, before applyInput() is called
    // with them. Button names are not checked.
    for (const auto& k : f.keys)
        keyOf(k);
    for (const auto& k : f.keyTaps)
        keyOf(k);
    return f;
}

// The parts are hashed in a fixed order; adding a part or moving one makes the hashes in existing
// recordings differ.
std::string stateHash(Application& app) {
    Hasher h;
    World& world = app.world();
    h.add(world.sceneName());
    for (const GameObject* root : world.roots())
        hashObject(*root, h);
    for (const StaticInfo* s : statics::all()) {
        h.add(s->name);
        h.add(s->get().describe());
    }
    h.add(prefsJson(app.prefs()).dump());
    return h.hex();
}

// The progress store is copied now, as play may change it later and replay() has to start from
// these values. The application is kept by reference and must outlive the last call to the
// recorder.
Recorder::Recorder(Application& app, std::filesystem::path file, std::uint32_t seed)
    : app_(app), file_(std::move(file)) {
    doc_["replay"] = 1;
    doc_["seed"] = seed;
    doc_["step"] = kStep;
    doc_["prefs"] = prefsJson(app.prefs());
}

void Recorder::beforeFrame() {
    if (frames_.empty()) {
        // The screen and first scene as the first frame sees them.
        doc_["screen"] = json::array({app_.screenWidth(), app_.screenHeight()});
        doc_["scene"] = app_.world().sceneName();
    }
    InputFrame f = captureInput(Input::of(app_.world()));
    // Equal frames in a row only raise the count: ten frames with the same key held become one
    // entry [10, frame]. A frame with "down" differs from the plain held one after it, so each
    // gets its own entry.
    if (!frames_.empty() && frames_.back().second == f)
        ++frames_.back().first;
    else
        frames_.emplace_back(1, std::move(f));
}

void Recorder::finish() {
    // Taken from the state as it is now, so finish() belongs after the last world frame, the point
    // where replay() takes its hash.
    doc_["hash"] = stateHash(app_);
    // One line a run of frames, so a recording reads and compares line by line.
    std::ostringstream text;
    text << "{\n";
    for (const auto& [key, value] : doc_.items())
        text << "  " << json(key).dump() << ": " << value.dump() << ",\n";
    text << "  \"frames\": [";
    for (std::size_t i = 0; i < frames_.size(); ++i)
        text << (i ? ",\n    " : "\n    ")
             << json::array({frames_[i].first, toJson(frames_[i].second)}).dump();
    text << "\n  ]\n}\n";
    std::ofstream out(file_, std::ios::binary | std::ios::trunc);
    out << text.str();
    if (!out) throw std::runtime_error(file_.string() + ": the recording cannot be written");
}

ReplayResult replay(const std::filesystem::path& file, const std::filesystem::path& contentDir) {
    json doc = readJson(file);
    auto fail = [&](const std::string& why) {
        return std::runtime_error(file.string() + ": " + why);
    };
    if (!doc.is_object() || doc.value("replay", 0) != 1) throw fail("not a recording");
    for (const char* key : {"seed", "scene", "screen", "prefs", "frames"})
        if (!doc.contains(key)) throw fail(std::string("no \"") + key + "\"");

    ApplicationConfig config;
    config.contentDir = contentDir;
    config.seed = doc["seed"].get<std::uint32_t>();
    auto prefs = std::make_unique<MemoryPrefs>();
    if (!doc["prefs"].is_object()) throw fail("\"prefs\" must be an object");
    for (const auto& [key, value] : doc["prefs"].items()) {
        if (value.is_number_integer())
            prefs->setInt(key, value.get<int>());
        else if (value.is_string())
            prefs->setString(key, value.get<std::string>());
        else
            throw fail("\"prefs\" → \"" + key + "\" must be a whole number or a text");
    }
    config.prefs = std::move(prefs);
    Application app(std::move(config));
    const json& screen = doc["screen"];
    if (!screen.is_array() || screen.size() != 2) throw fail("\"screen\" must be [width, height]");
    // Set before start(), so the first scene already sees the recorded size.
    app.setScreenSize(screen[0].get<int>(), screen[1].get<int>());
    app.start(doc["scene"].get<std::string>());

    ReplayResult result;
    // Starts blank, matching an Input that nothing was fed to yet.
    InputFrame before;
    const json& frames = doc["frames"];
    if (!frames.is_array()) throw fail("\"frames\" must be a list");
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const json& run = frames[i];
        if (!run.is_array() || run.size() != 2 || !run[0].is_number_integer() || run[0] < 1)
            throw fail("frame run " + std::to_string(i) + " must be [count, frame]");
        InputFrame f;
        try {
            f = inputFrameFromJson(run[1]);
        } catch (const std::exception& e) {
            throw fail("frame run " + std::to_string(i) + ": " + e.what());
        }
        // The frame is fed anew for each world frame of the run. After the first pass `before`
        // equals `f`, so no held key or button is let go until a later run leaves it out.
        for (int k = run[0].get<int>(); k > 0; --k) {
            applyInput(f, before, Input::of(app.world()));
            before = f;
            app.frame(Recorder::kStep);
            ++result.frames;
        }
    }
    result.hash = stateHash(app);
    result.recordedHash = doc.value("hash", "");
    return result;
}

int runReplay(const std::filesystem::path& file, const std::filesystem::path& contentDir,
              std::ostream& out) {
    try {
        ReplayResult r = replay(file, contentDir);
        out << "replay: " << r.frames << " frames, state " << r.hash;
        // matches() takes a missing recorded hash as a match, so such a replay still returns 0.
        if (r.recordedHash.empty())
            out << " (the recording has no state to compare)\n";
        else if (r.matches())
            out << ", the same as recorded\n";
        else
            out << ", recorded " << r.recordedHash << ": the replay ended elsewhere\n";
        return r.matches() ? 0 : 1;
    } catch (const std::exception& e) {
        out << "replay: " << e.what() << "\n";
        return 1;
    }
}

} // namespace gs
