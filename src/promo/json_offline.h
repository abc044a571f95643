#pragma once
// The secondary promotion document: loaded once per component from its own address (at
// creation when the network is reachable, or once 2 s later), its icons turned into sprites
// one after the other, and its first icon put on the object tagged "CPButton" 3 s after the
// last icon arrived. Every entry is used; there is no filter for this game.

#include "platform/behaviour.h"
#include "promo/promo_lists.h"

#include <memory>
#include <string>

namespace gs {

struct parseJSON1 {
    std::string title;
    promo::TextList icon;
    promo::TextList link;
    promo::SpriteList sprite;
};

struct JsonOffline : Behaviour {
    int count = 0;      // index of the icon being loaded
    int countlocal = 0; // index of the icon the button shows next
    std::shared_ptr<parseJSON1> parsejson;
    bool DataLoaded = false;

    void Awake();
    Routine CheckForData();
    Routine getData();
    void Processjson(const std::string& jsonString);
    Routine loadCrossPromotion();
    Routine populateData();
    void CrossPromotionClick();

    static void describe(Describe<JsonOffline>& d);

private:
    void startLoad();
};

} // namespace gs
