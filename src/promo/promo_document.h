#pragma once
// Reading promotion documents: values through their text form, integers given as numbers or
// as decimal texts, and the panel switches the loaders share.

#include "platform/json.h"
#include "platform/object.h"

#include <string>

namespace gs {
class Logger;
}

namespace gs::promo {

// The integer in a number or a decimal text that fits an int.
JsonResult<int> intOf(const JsonResult<Json>& value);

// A parse that stopped: one warning naming the document and what was wrong, so that an
// author can see why the promotion stays hidden.
void logStoppedParse(Logger& log, std::string_view document, std::string_view problem);

// Switches a panel, if it still exists.
void setPanel(const Ref<GameObject>& panel, bool on);
// Enables the strip builder carried by holder, if both exist.
void enableStripBuilder(const Ref<GameObject>& holder);

} // namespace gs::promo
