/*
 * Helpers shared by the promotion loaders: failures travel as results with a message, ready for
 * logStoppedParse, and the panel switches quietly accept objects that are unset or gone.
 */
#include "promo/promo_document.h"

#include "platform/log.h"
#include "promo/json_scroll_handler.h"

#include <limits>

namespace gs::promo {

JsonResult<int> intOf(const JsonResult<Json>& value) {
    JsonResult<std::int64_t> number = value.integer();
    if (!number) return JsonResult<int>::failure(number.error());
    // Compared while still 64 bits wide, since narrowing first would hide the overflow: 3000000000
    // fails here instead of wrapping to a negative number.
    if (*number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
        return JsonResult<int>::failure(value->path() + " is out of the integer range");
    return static_cast<int>(*number);
}

void logStoppedParse(Logger& log, std::string_view document, std::string_view problem) {
    log.warning("promotion document " + std::string(document) +
                " not used: " + std::string(problem));
}

void setPanel(const Ref<GameObject>& panel, bool on) {
    if (panel) panel->setActive(on);
}

void enableStripBuilder(const Ref<GameObject>& holder) {
    if (!holder) return;
    if (auto* builder = holder->getComponent<JsonScrollHandler>()) builder->setEnabled(true);
}

} // namespace gs::promo
