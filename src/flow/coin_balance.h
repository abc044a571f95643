#pragma once
// Shows the coin balance ("Score") on a label when the screen opens.

#include "platform/behaviour.h"
#include "platform/text.h"

namespace gs {

struct CoinBalance : Behaviour {
    Ref<Text> Label;

    void Awake();

    static void describe(Describe<CoinBalance>& d) { d.fields<required<&CoinBalance::Label>>(); }
};

} // namespace gs
