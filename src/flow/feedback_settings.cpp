/*
 * Flips three choices in the progress store and mirrors each in a pair of labels. The store holds
 * the only state: a toggle writes to it and show() reads it back through the same functions that
 * CameraShake and HudFeedback ask, so labels and effects agree.
 */
#include "flow/feedback_settings.h"

#include "flow/scene_objects.h"
#include "platform/application.h"
#include "platform/prefs.h"

namespace gs {

GS_COMPONENT(FeedbackSettings);

namespace feedback {
bool shakeOn(const Prefs& prefs) {
    return prefs.getInt(ShakeKey, 1) != 0;
}
bool flashesOn(const Prefs& prefs) {
    return prefs.getInt(FlashesKey, 1) != 0;
}
bool numbersOn(const Prefs& prefs) {
    return prefs.getInt(NumbersKey, 1) != 0;
}
} // namespace feedback

void FeedbackSettings::Awake() {
    show();
}

void FeedbackSettings::Open() {
    scene::setActive(PausePanel, false);
    scene::setActive(Panel, true);
    // Read again on opening, as the store may have changed since Awake.
    show();
}

void FeedbackSettings::Close() {
    scene::setActive(Panel, false);
    scene::setActive(PausePanel, true);
}

void FeedbackSettings::ToggleShake() {
    toggle(feedback::ShakeKey);
}

void FeedbackSettings::ToggleFlashes() {
    toggle(feedback::FlashesKey);
}

void FeedbackSettings::ToggleNumbers() {
    toggle(feedback::NumbersKey);
}

void FeedbackSettings::toggle(std::string_view key) {
    Prefs& prefs = app().prefs();
    // The default must match the readers' 1: the first flip of an unset choice then stores 0 and
    // turns it off.
    prefs.setInt(key, prefs.getInt(key, 1) != 0 ? 0 : 1);
    show();
}

void FeedbackSettings::show() {
    const Prefs& prefs = app().prefs();
    bool shake = feedback::shakeOn(prefs), flashes = feedback::flashesOn(prefs),
         numbers = feedback::numbersOn(prefs);
    scene::setActive(ShakeOn, shake);
    scene::setActive(ShakeOff, !shake);
    scene::setActive(FlashesOn, flashes);
    scene::setActive(FlashesOff, !flashes);
    scene::setActive(NumbersOn, numbers);
    scene::setActive(NumbersOff, !numbers);
}

} // namespace gs
