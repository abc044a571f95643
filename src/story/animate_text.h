#pragma once
// The typewriter of the action-RPG kit's dialogues. A line handed over by the dialogue event
// (StartAnimate) is typed into the label one letter at a time, `delay` unscaled seconds apart,
// so it types on while the game is paused; at most one letter goes per frame. The finish
// control (E, Return, "Fire1" or "Jump") shows the whole line while it is being typed, and
// once it is shown asks the dialogue event to finish the dialogue.

#include "platform/behaviour.h"
#include "platform/dialogue.h"
#include "platform/text.h"

#include <string>

namespace gs {

struct AnimateText : DialogueTypewriter {
    Ref<DialogueEvent> source;
    Ref<Text> textUI;
    float wait = 0;
    float delay = 0.05f;
    bool begin = false;
    std::string wordComplete;
    std::string showText;
    int i = 0;

    void Awake();
    void Update();
    void StartAnimate(const std::string& text);
    void startLine(const std::string& line) override { StartAnimate(line); }
    // Back to full speed; typing stops 1.5 s later.
    void Baga();
    Routine resumeAndStop();

    static void describe(Describe<AnimateText>& d) {
        using C = AnimateText;
        d.fields<&C::source, &C::textUI, &C::wait, &C::delay, &C::begin, &C::wordComplete,
                 &C::showText, &C::i>()
            .operations<&C::Baga>();
    }

private:
    void findLabel();
    bool finishPressed() const;
    void typeLetter();
};

} // namespace gs
