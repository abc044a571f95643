/*
 * Presses buttons on a screen built in code or loaded from a fixture scene, and reads the result
 * from a log component that the buttons call. A tap first selects the button, then runs its bound
 * calls in order and then its listeners. Bound calls are data, made of an object, a component
 * name, an operation name and an argument, so they can be loaded and copied with the button, while
 * listeners are plain functions added at run time. A pointer tap needs a press and a release on
 * the same button, and the topmost one at that point takes it.
 */
#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/layout_group.h"
#include "platform/picture.h"
#include "platform/rect_transform.h"
#include "platform/ui.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

// Notes the argument of every call it receives, and what was selected at that moment.
struct ClickLog : Behaviour {
    // The two lists grow together: entry i of one belongs to entry i of the other.
    std::vector<int> notes;
    std::vector<std::string> selectedAtCall;
    void Note(int n) {
        notes.push_back(n);
        GameObject* s = UiSystem::of(world()).selected();
        selectedAtCall.push_back(s ? s->name() : "");
    }
    // Lists Note as an operation, which is how a bound call that holds only the name "Note" can
    // find it.
    static void describe(Describe<ClickLog>& d) { d.operations<&ClickLog::Note>(); }
};
GS_COMPONENT(ClickLog);

std::string selectedName(World& w) {
    GameObject* s = UiSystem::of(w).selected();
    return s ? s->name() : "(none)";
}

struct Screen {
    test::TestApp t;
    GameObject& log = t.world().createObject("Log");
    ClickLog& clicks = log.addComponent<ClickLog>();
    GameObject& canvas = t.world().createObject("Canvas");

    Screen() { canvas.addComponent<Canvas>(); }
    // The note is the argument its bound call passes on, so the log tells which button was tapped.
    // Without a parent the button goes on the fixture's canvas.
    Button& button(const char* name, Vec2 at, Vec2 size, int note, GameObject* parent = nullptr) {
        GameObject& o = t.world().createObject(name, parent ? parent : &canvas);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchoredPosition = at;
        rt.sizeDelta = size;
        auto& b = o.addComponent<Button>();
        b.onClick.push_back(Call{log.ref(), "ClickLog", "Note", note});
        return b;
    }
    void tapAt(Vec2 p) {
        // Press and release get a frame each, so the UI sees the pointer go down on the button
        // before it comes up.
        Input::of(t.world()).pressPointer(p);
        t.frames(1);
        Input::of(t.world()).releasePointer();
        t.frames(1);
    }
};

TEST(Button, SceneBoundCallsRunInOrderAfterTheButtonIsSelected) {
    test::TestApp t(GS_SOURCE_DIR "/tests/kits/fixtures/ui");
    t.app->start();
    GameObject* play = t.world().findByPath("Canvas/Play");
    ASSERT_NE(play, nullptr);
    GameObject* controller = t.world().find("Controller");
    ASSERT_NE(controller, nullptr);
    auto* log = controller->getComponent<ClickLog>();
    auto* button = play->getComponent<Button>();
    ASSERT_TRUE(log && button);
    bool listened = false;
    // The listener captures locals by reference. That works here because tap() runs it before
    // returning.
    button->addListener([&] {
        EXPECT_EQ(log->notes.size(), 2u); // bound calls come first
        listened = true;
    });

    EXPECT_TRUE(button->tap());
    EXPECT_EQ(log->notes, (std::vector<int>{1, 2}));
    EXPECT_EQ(log->selectedAtCall, (std::vector<std::string>{"Play", "Play"}));
    EXPECT_TRUE(listened);
    EXPECT_EQ(UiSystem::of(t.world()).selected(), play);
}

// Each state is tried both by a direct tap and by the pointer, as the two ways in must refuse
// alike. A refused tap must not select the button either.
TEST(Button, ATapIsRefusedWhenNotPressableOffOrInactive) {
    Screen s;
    Button& b = s.button("Fire", {0, 0}, {100, 100}, 7);
    struct Case {
        const char* what;
        void (*make)(Button&);
        void (*undo)(Button&);
    };
    const Case cases[] = {
        {"not interactable", [](Button& x) { x.interactable = false; },
         [](Button& x) { x.interactable = true; }},
        {"switched off", [](Button& x) { x.setEnabled(false); },
         [](Button& x) { x.setEnabled(true); }},
        {"inactive", [](Button& x) { x.gameObject().setActive(false); },
         [](Button& x) { x.gameObject().setActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(b);
        EXPECT_FALSE(b.tap());
        s.tapAt({640, 360});
        EXPECT_TRUE(s.clicks.notes.empty());
        EXPECT_EQ(UiSystem::of(s.t.world()).selected(), nullptr);
        // Undone before the next row, so that each refusal has one cause. The tap after the loop
        // proves that the button works once all are undone.
        c.undo(b);
    }
    s.tapAt({640, 360});
    EXPECT_EQ(s.clicks.notes, (std::vector<int>{7}));
}

TEST(Button, PointerTapsTheTopmostButtonUnderIt) {
    Screen s;
    // The screen is 1280 x 720; elements hang from its centre.
    s.button("Back", {0, 0}, {400, 400}, 1);
    // Front covers x 690 to 790 and y 310 to 410, all of it inside Back, which covers 440 to 840
    // and 160 to 560.
    s.button("Front", {100, 0}, {100, 100}, 2); // a later sibling draws on top
    GameObject& overlay = s.t.world().createObject("Overlay");
    overlay.addComponent<Canvas>().sortingOrder = 5;
    // Also inside Back's area, at x 460 to 520, so the canvas order alone decides who gets the tap
    // there.
    s.button("Popup", {-150, 0}, {60, 60}, 3, &overlay);

    s.tapAt({640 + 100, 360});      // Front over Back
    s.tapAt({640 + 10, 360 + 150}); // Back alone
    s.tapAt({640 - 150, 360});      // Popup on its higher canvas
    s.tapAt({10, 10});              // nothing there
    EXPECT_EQ(s.clicks.notes, (std::vector<int>{2, 1, 3}));
    // The tap on the empty corner came last and did not clear the selection.
    EXPECT_EQ(selectedName(s.t.world()), "Popup");

    // Pressed on one button, released on another: no tap.
    Input::of(s.t.world()).pressPointer({640 + 100, 360});
    s.t.frames(1);
    // Moved and released before the next frame, so the UI sees the pointer come up over Back
    // although it went down on Front.
    Input::of(s.t.world()).movePointer({640 + 10, 360 + 150});
    Input::of(s.t.world()).releasePointer();
    s.t.frames(1);
    EXPECT_EQ(s.clicks.notes.size(), 3u);

    // With its canvas switched off the popup takes nothing; the button below does.
    overlay.getComponent<Canvas>()->setEnabled(false);
    s.tapAt({640 - 150, 360});
    EXPECT_EQ(s.clicks.notes, (std::vector<int>{2, 1, 3, 1}));
}

TEST(UiSystem, CopiesIntoAContainerAreLaidOutAndKeepBoundCallsButNotListeners) {
    Screen s;
    GameObject& strip = s.t.world().createObject("Strip", &s.canvas);
    strip.addComponent<RectTransform>().sizeDelta = {1000, 100};
    auto& layout = strip.addComponent<LayoutGroup>();
    layout.spacing = 10;
    layout.padding = 5;
    Button& original = s.button("Template", {0, 0}, {120, 80}, 9);
    // The template stays hidden, and its copies start out hidden too; the loop below switches each
    // on once it is filled in.
    original.gameObject().setActive(false);
    int heard = 0;
    original.addListener([&] { ++heard; });

    // A sprite can be a name alone, with no picture loaded for it yet.
    original.gameObject().addComponent<Image>().sprite = {"frame", nullptr};
    auto picture = std::make_shared<const Sprite>(
        Sprite::whole(std::make_shared<Texture>(Texture{2, 2, "RGBA32", {}}), {}));

    UiSystem& ui = UiSystem::of(s.t.world());
    for (int i = 0; i < 3; ++i) {
        GameObject& copy = ui.copyInto(original.gameObject(), strip);
        copy.setName(std::to_string(i));
        auto* image = copy.getComponent<Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->sprite.name, "frame"); // copied by name
        // Replaces the copy's own sprite; the template and the copies made after it still carry
        // the name "frame", as the check above finds on each round.
        image->sprite = {"banner " + std::to_string(i), picture};
        copy.setActive(true);
    }
    // The local pointer and the three copies share one picture; it is not duplicated for each
    // image.
    EXPECT_EQ(picture.use_count(), 4);
    // Called directly, since no frame has run that could have placed the new children.
    layout.layout();
    ASSERT_EQ(strip.children().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        GameObject* copy = strip.children()[static_cast<size_t>(i)];
        EXPECT_EQ(copy->name(), std::to_string(i));
        // A step is the width of 120 and the spacing of 10, after a padding of 5: 5, 135 and 265.
        EXPECT_FLOAT_EQ(copy->getComponent<RectTransform>()->anchoredPosition.x,
                        5 + static_cast<float>(i) * 130);
    }
    // The third copy, on screen: strip left edge 140, its left edge 140 + 5 + 260.
    Rect r = strip.children()[2]->getComponent<RectTransform>()->screenRect();
    EXPECT_FLOAT_EQ(r.x, 405);
    // The strip is centred on the screen's middle at 360, and half the copy's height of 80 above
    // that is 320.
    EXPECT_FLOAT_EQ(r.y, 320);
    // One unit inside the corner of the rectangle, so the tap lands only if the button answers
    // exactly where screenRect says it is.
    s.tapAt({r.x + 1, r.y + 1});
    EXPECT_EQ(s.clicks.notes, (std::vector<int>{9}));
    // The listener stayed with the template, though the bound call with its 9 came along with the
    // copy.
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(selectedName(s.t.world()), "2");
}

} // namespace
} // namespace gs
