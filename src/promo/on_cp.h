#pragma once
// Shows its promotion object only when the promotion document was already loaded in this
// run, deciding once, when the component is created.

#include "platform/behaviour.h"

namespace gs {

struct onCP : Behaviour {
    Ref<GameObject> CPromo;

    void Awake();

    static void describe(Describe<onCP>& d);
};

} // namespace gs
