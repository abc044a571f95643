#pragma once
// The promotion feed of the menu scenes: downloads the maker's promotion document once per
// run, parses it into the process-wide, index-aligned promotion lists, has their pictures
// turned into sprites and switches the promotion panels on as their pictures are ready.
// Position k of every list belongs to the k-th game of the document that is not this game.

#include "platform/behaviour.h"
#include "platform/json.h"
#include "promo/promo_lists.h"

#include <string>

namespace gs {

struct CallForData : Behaviour {
    // The shared lists; null until the first parse of the run, replaced by each parse.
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

    static bool Fetched; // a document was downloaded and parsed in this run
    Json jsonvale;
    Ref<GameObject> CPShort;
    Ref<GameObject> JSONHandler;
    Ref<GameObject> CrossPromotionScroller;
    std::string CurrentAppPackageName;
    bool IconImagesDone = false;
    bool BackImagesDone = false;
    bool InterstitialImagesDone = false;
    static bool InterstitialAdsCP; // every full-screen picture is a sprite
    static int Banner;
    static int interstitial;
    static int slider;

    void Awake();
    Routine FetchData();
    void Processjson(const std::string& jsonString);
    void hidePanel();

    static void describe(Describe<CallForData>& d);

private:
    bool parseDocument(const std::string& jsonString);
    Routine CallIconConvertToSprite();
    Routine CallConvertToSprite();
    Routine CallFullScreenConvertToSprite();
    void showPanels();
};

} // namespace gs
