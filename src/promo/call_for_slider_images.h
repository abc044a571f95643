#pragma once
// A promotion loader for the banner slider alone: reads the banner addresses of the main
// promotion document into lists of its own, converts them and then switches the slider on
// and enables its strip builder (which reads the shared lists of CallForData).

#include "platform/behaviour.h"
#include "platform/json.h"
#include "promo/promo_lists.h"

#include <string>

namespace gs {

struct CallForSliderImages : Behaviour {
    struct parseJSON {
        static std::string title;
        static promo::SpriteList BackImages;
        static promo::TextList BackImageLink;
    };

    static bool Fetched;
    Json jsonvale;
    Ref<GameObject> CrossPromotionSlider;
    Ref<GameObject> JsonHandlerScript;
    std::string CurrentAppPackageName;
    bool DataDone = false;

    void Awake();
    Routine FetchData();
    // False when the document could not be read; Fetched then stays false.
    bool Processjson(const std::string& jsonString);

    static void describe(Describe<CallForSliderImages>& d);
};

} // namespace gs
