/*
 * Reads the stored balance once, so later changes do not reach the label.
 */
#include "flow/coin_balance.h"

#include "flow/progress_keys.h"

#include <string>

namespace gs {

GS_COMPONENT(CoinBalance);

void CoinBalance::Awake() {
    if (!Label) return;
    Label->text = std::to_string(app().prefs().getInt(keys::Score, 0));
}

} // namespace gs
