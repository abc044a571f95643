#pragma once
// Finding the enemy a helper component belongs to.

#include "platform/ai_controller.h"
#include "platform/behaviour.h"
#include "platform/log.h"

#include <string>

namespace gs::enemies {

// The AI controller on the component's object or its nearest parent that has one. Without one
// a warning names the component and the object, and the result is empty: the helper then does
// nothing.
inline Ref<AIController> controllerOf(Behaviour& helper, const char* helperName) {
    AIController* found = helper.gameObject().getComponentInParent<AIController>();
    if (!found)
        helper.log().warning(std::string(helperName) + " on \"" + helper.gameObject().path() +
                             "\": no AIController on the object or its parents; it does nothing");
    return found;
}

} // namespace gs::enemies
