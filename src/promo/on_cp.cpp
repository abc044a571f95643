/*
 * Awake copies the shared Fetched flag onto CPromo through setPanel, which ignores an unset
 * object.
 */
#include "promo/on_cp.h"

#include "promo/call_for_data.h"
#include "promo/promo_document.h"

namespace gs {

GS_COMPONENT(onCP);

void onCP::describe(Describe<onCP>& d) {
    d.fields<&onCP::CPromo>();
}

void onCP::Awake() {
    promo::setPanel(CPromo, CallForData::Fetched);
}

} // namespace gs
