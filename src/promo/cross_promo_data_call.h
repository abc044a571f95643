#pragma once
// A promotion loader that reads the main promotion document into lists of its own and works
// one list after the other: banner images, then icons, then full-screen pictures, switching
// the strip and the icon panel on as each list is done. The strip it enables still reads the
// shared lists of CallForData.

#include "platform/behaviour.h"
#include "platform/json.h"
#include "promo/promo_lists.h"

#include <string>

namespace gs {

struct CrossPromoDataCall : Behaviour {
    struct parseJSON {
        static std::string title;
        static promo::TextList icon;
        static promo::TextList GameName;
        static promo::TextList link;
        static promo::SpriteList IconImages;
        static promo::SpriteList BackImages;
        static promo::SpriteList InterStitialImage;
        static promo::TextList BackImageLink;
        static promo::TextList InterStitialLink;
    };

    static bool Fetched;
    Ref<GameObject> CPShort;
    Ref<GameObject> JSONHandler;
    Ref<GameObject> CrossPromotionScroller;
    Json jsonvale;
    std::string CurrentAppPackageName;
    static bool InterstitialAdsCP;

    void Awake();
    Routine FetchData();
    // False when the document could not be read; the loader's Fetched then stays false.
    bool Processjson(const std::string& jsonString);
    bool ProcessDataForSlider();
    void ProcessDataForIcon();
    void ProcessDataForIntersstitial();

    static void describe(Describe<CrossPromoDataCall>& d);

private:
    // Appends the texts of key for every other game to list; false when a read failed.
    bool collect(const char* key, const promo::TextList& list);
};

} // namespace gs
