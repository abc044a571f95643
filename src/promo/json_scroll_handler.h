#pragma once
// The scrolling promotion strip: once enabled by a loader, builds one button per converted
// banner picture of the shared promotion lists, named by its index ("0", "1", ...), and opens
// that game's store link when the button is tapped. It builds once and never refreshes. The
// panel the strip stands in (`Panel`, when set) comes on with the strip's first banner, so the
// menu shows the promotion only when there is something to show.

#include "platform/behaviour.h"

namespace gs {

struct JsonScrollHandler : Behaviour {
    Ref<GameObject> ScrollViewContent;
    Ref<GameObject> Button_instantiate;
    Ref<GameObject> Panel;

    void Start();
    Routine LoadScrollView();
    void ClickOnScrollView();

    static void describe(Describe<JsonScrollHandler>& d);
};

} // namespace gs
