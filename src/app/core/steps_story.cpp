// Scenario steps for typed-out texts and drawn overlays: the text a label shows, the textures
// the last GUI pass drew, and a pointer drag over several frames.

#include "app/core/scenario.h"
#include "platform/gui.h"
#include "platform/input.h"
#include "platform/text.h"

#include <cmath>
#include <string>
#include <vector>

namespace gs {
namespace {

// Checks what the player would see of texts and GUI textures, and plays a pointer drag. The
// expectations read the label's current text or the GUI calls now on record and run no frames, so
// the frames that produce them must come first. The drag does run frames itself, so the game
// reacts while the step is still under way.
Text& labelOf(ScenarioRun& run, const StepArgs& step) {
    GameObject& o = run.object(step.text("object"));
    auto* label = o.getComponent<Text>();
    if (!label) throw StepError(step.where() + ": \"" + o.path() + "\" carries no Text");
    return *label;
}

// Rounds for messages only; the rectangles themselves are compared unrounded, so 10.4 and 10
// differ yet both print as 10.
std::string rectText(const Rect& r) {
    auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    return "[" + n(r.x) + ", " + n(r.y) + ", " + n(r.width) + ", " + n(r.height) + "]";
}

// Keeps the rectangles in the order of the calls and skips every other kind of GUI call.
std::vector<Rect> drawnTextures(ScenarioRun& run) {
    std::vector<Rect> out;
    for (const GuiCall& call : Gui::of(run.app().world()).calls())
        if (call.kind == GuiCall::Kind::Texture) out.push_back(call.rect);
    return out;
}

std::string listText(const std::vector<Rect>& rects) {
    std::string s = "[";
    for (size_t i = 0; i < rects.size(); ++i)
        s += (i ? ", " : "") + rectText(rects[i]);
    return s + "]";
}

GS_SCENARIO_STEP("expect-text", [](ScenarioRun& run, const StepArgs& step) {
    Text& label = labelOf(run, step);
    std::string want = step.text("text");
    run.expect(label.text == want, label.gameObject().path() + " text", "\"" + want + "\"",
               "\"" + label.text + "\"");
});

GS_SCENARIO_STEP("expect-gui-textures", [](ScenarioRun& run, const StepArgs& step) {
    std::vector<Rect> drawn = drawnTextures(run);
    std::vector<Rect> want;
    for (const auto& r : step.at("rects")) {
        if (!r.is_array() || r.size() != 4)
            throw StepError(step.where() + ": each of \"rects\" must be [x, y, width, height]");
        want.push_back(
            {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()});
    }
    // Order and number count as well as the values: the same rectangles drawn in another order
    // fail, and an empty "rects" asserts that no texture was drawn.
    run.expect(drawn == want, "textures drawn by the last GUI pass", listText(want),
               listText(drawn));
});

// Presses at `from`, moves by `by` over `frames` frames (evenly), and releases.
GS_SCENARIO_STEP("drag-pointer", [](ScenarioRun& run, const StepArgs& step) {
    const auto& from = step.at("from");
    const auto& by = step.at("by");
    int frames = step.integer("frames", 1);
    // Everything is checked before the pointer is pressed, so a bad step leaves no press behind;
    // "frames" of at least 1 also keeps the division below from being by zero.
    if (!from.is_array() || from.size() != 2 || !by.is_array() || by.size() != 2 || frames < 1)
        throw StepError(step.where() +
                        ": needs \"from\" [x, y], \"by\" [x, y] and \"frames\" >= 1");
    Input& input = Input::of(run.app().world());
    Vec2 start{from[0].get<float>(), from[1].get<float>()};
    Vec2 move{by[0].get<float>(), by[1].get<float>()};
    input.pressPointer(start);
    // Runs one frame with the pointer down at the start, so the press is seen before any movement.
    run.advanceFrames(1);
    for (int i = 1; i <= frames; ++i) {
        // Each position is worked out from the start rather than added to the last, so rounding
        // does not build up. From [100, 50] by [40, 0] over 4 frames, x goes 110, 120, 130, 140.
        input.movePointer(start + move * (static_cast<float>(i) / static_cast<float>(frames)));
        run.advanceFrames(1);
    }
    input.releasePointer();
    // Lets the release be seen before the next step. The whole drag takes "frames" + 2 frames, so
    // 4 makes 6.
    run.advanceFrames(1);
});

} // namespace
} // namespace gs
