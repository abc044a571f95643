#pragma once
// The action-RPG kit's dialogues. A DialogueEvent holds lines of text; started, it shows its
// panel and hands its lines one at a time to a typewriter (any component implementing
// DialogueTypewriter, which types them out). A finish request moves on to the next line;
// after the last line it closes the dialogue: the panel is hidden, `onFinished` runs and the
// next event, if any, starts.

#include "platform/call.h"
#include "platform/describe.h"

#include <string>
#include <vector>

namespace gs {

class DialogueTypewriter : public Behaviour {
public:
    // A new line starts: type it out.
    virtual void startLine(const std::string& line) = 0;
};

class DialogueEvent : public Behaviour {
public:
    std::vector<std::string> lines;
    Ref<DialogueTypewriter> typewriter;
    Ref<GameObject> panel;
    Ref<DialogueEvent> nextEvent;
    std::vector<Call> onFinished;
    bool playOnStart = false;

    bool isOpen() const { return open_; }
    // Index of the line on show; -1 while closed.
    int lineIndex() const { return open_ ? line_ : -1; }

    // Opens the dialogue at its first line (a dialogue without lines closes at once).
    void startDialogue();
    // The finish request of the reader.
    void finishDialogue();

    void Start() {
        if (playOnStart) startDialogue();
    }

    static void describe(Describe<DialogueEvent>& d) {
        using C = DialogueEvent;
        d.fields<&C::lines, &C::typewriter, &C::panel, &C::nextEvent, &C::onFinished,
                 &C::playOnStart>()
            .operations<&C::startDialogue, &C::finishDialogue>();
    }

private:
    void showLine();
    void close();
    bool open_ = false;
    int line_ = 0;
};

} // namespace gs
