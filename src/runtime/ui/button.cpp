#include "platform/button.h"

#include "platform/log.h"
#include "platform/ui.h"

namespace gs {

GS_COMPONENT(Button);

void Button::Awake() {
    UiSystem::of(world());
}

bool Button::tap() {
    if (!interactable || !isActiveAndEnabled()) return false;
    UiSystem::of(world()).setSelected(&gameObject());
    // Copies: a call may change the button (or remove it) while its event runs.
    std::vector<Call> calls = onClick;
    auto listeners = listeners_;
    Logger& logger = log();
    for (const Call& c : calls)
        gs::invoke(c, logger);
    for (auto& listener : listeners)
        listener();
    return true;
}

} // namespace gs
