/*
 * Steps a dialogue through its lines: startDialogue opens the panel on the first line, and
 * finishDialogue moves on by one line or, on the last, closes the panel, runs the bound calls and
 * starts the next event.
 */
#include "platform/dialogue.h"

#include "platform/log.h"

namespace gs {

GS_COMPONENT(DialogueEvent);

void DialogueEvent::startDialogue() {
    open_ = true;
    line_ = 0;
    if (GameObject* p = panel.get()) p->setActive(true);
    // Without lines the dialogue closes at once, but still runs onFinished and the next event.
    if (lines.empty())
        close();
    else
        showLine();
}

void DialogueEvent::finishDialogue() {
    if (!open_) return;
    if (line_ + 1 < static_cast<int>(lines.size())) {
        ++line_;
        showLine();
    } else {
        close();
    }
}

void DialogueEvent::showLine() {
    if (DialogueTypewriter* t = typewriter.get()) t->startLine(lines[static_cast<size_t>(line_)]);
}

void DialogueEvent::close() {
    // Cleared before the calls, so a finishDialogue made from one of them returns at once.
    open_ = false;
    if (GameObject* p = panel.get()) p->setActive(false);
    std::vector<Call> calls = onFinished;
    Logger& logger = log();
    for (const Call& c : calls)
        gs::invoke(c, logger);
    if (DialogueEvent* next = nextEvent.get(); next && next != this) next->startDialogue();
}

} // namespace gs
