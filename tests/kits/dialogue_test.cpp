/*
 * A dialogue event opens its panel, hands one line at a time to a typewriter, and moves on when
 * finishDialogue is called. After the last line it closes, hides the panel, runs its bound calls
 * and starts the next event. The test replaces the typewriter with a recorder and calls
 * finishDialogue itself to step through.
 */
#include "platform/dialogue.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

struct LineRecorder : DialogueTypewriter {
    std::vector<std::string> lines;
    // Only stores the line, so nothing advances until the test says so.
    void startLine(const std::string& line) override { lines.push_back(line); }
};

struct AfterTalk : Behaviour {
    int done = 0;
    void Done() { ++done; }
    static void describe(Describe<AfterTalk>& d) { d.operations<&AfterTalk::Done>(); }
};

TEST(DialogueEvent, HandsItsLinesToTheTypewriterAndClosesAfterTheLast) {
    test::TestApp t;
    GameObject& text = t.world().createObject("Text");
    auto& typewriter = text.addComponent<LineRecorder>();
    auto& after = text.addComponent<AfterTalk>();
    GameObject& panel = t.world().createObject("Panel");
    panel.setActive(false);
    GameObject& npc = t.world().createObject("Npc");
    auto& talk = npc.addComponent<DialogueEvent>();
    talk.lines = {"Hello.", "Go north."};
    talk.typewriter = &typewriter;
    talk.panel = panel.ref();
    talk.onFinished.push_back(Call{text.ref(), "AfterTalk", "Done", 0});
    auto& next = t.world().createObject("Npc2").addComponent<DialogueEvent>();
    next.lines = {"Me next."};
    next.typewriter = &typewriter;
    talk.nextEvent = &next;

    talk.startDialogue();
    EXPECT_TRUE(talk.isOpen());
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(talk.lineIndex(), 0);
    talk.finishDialogue();
    EXPECT_EQ(talk.lineIndex(), 1);
    EXPECT_EQ(after.done, 0);
    talk.finishDialogue();
    EXPECT_FALSE(talk.isOpen());
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(after.done, 1);
    EXPECT_TRUE(next.isOpen());
    EXPECT_EQ(typewriter.lines, (std::vector<std::string>{"Hello.", "Go north.", "Me next."}));

    talk.finishDialogue(); // closed: nothing more
    EXPECT_EQ(after.done, 1);
}

} // namespace
} // namespace gs
