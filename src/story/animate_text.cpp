/*
 * Types a line by copying letters from wordComplete to showText, with i as the position and begin
 * telling whether typing is under way. StartAnimate resets these, and Update handles the finish
 * control, then the timer, then the label, so a press shows in the same frame.
 */
#include "story/animate_text.h"

#include "platform/time_scale.h"
#include "platform/touch_input.h"
#include "story/letters.h"

#include <algorithm>

namespace gs {

GS_COMPONENT(AnimateText);

namespace {
constexpr double kStopAfterBaga = 1.5;
} // namespace

void AnimateText::findLabel() {
    if (!textUI) textUI = getComponent<Text>();
}

void AnimateText::Awake() {
    findLabel();
    begin = true;
}

void AnimateText::StartAnimate(const std::string& text) {
    findLabel();
    i = 0;
    begin = true;
    wordComplete = text;
    showText.clear();
}

bool AnimateText::finishPressed() const {
    World& w = world();
    return TouchInput::getKeyDown(w, Key::E) || TouchInput::getKeyDown(w, Key::Return) ||
           TouchInput::getButtonDown(w, "Fire1") || TouchInput::getButtonDown(w, "Jump");
}

// `i` counts bytes of the text; a letter of several bytes goes in one step.
void AnimateText::typeLetter() {
    size_t at = static_cast<size_t>(std::max(i, 0));
    size_t end = letters::next(wordComplete, at);
    if (at < end) showText += wordComplete.substr(at, end - at);
    // Moves on by at least one byte, so an empty line ends too: i becomes 1, which is past size 0,
    // and begin is cleared.
    i = static_cast<int>(std::max(end, at + 1));
    wait = 0;
    if (static_cast<size_t>(i) >= wordComplete.size()) begin = false;
}

void AnimateText::Update() {
    if (!textUI) return;
    if (finishPressed()) {
        if (begin) {
            showText = wordComplete;
            begin = false;
        } else if (source) {
            source->finishDialogue();
        }
    }
    if (begin) {
        if (wait >= delay)
            typeLetter();
        else
            wait += time().unscaledDeltaTime();
    }
    textUI->text = showText;
}

void AnimateText::Baga() {
    startRoutine(resumeAndStop());
}

Routine AnimateText::resumeAndStop() {
    time().scales().releaseAll(); // every slow-down withdrawn: full speed
    co_await WaitForSeconds{kStopAfterBaga};
    // The label keeps what has been typed so far; the next finish press goes to source instead of
    // completing the line.
    begin = false;
}

} // namespace gs
