#pragma once
// Reaching components and process-wide values of other subsystems (the ad manager, the story
// sequences, the banner flag) that a level script names but does not include. Each such name
// is declared once below, with the type that provides it and the script that uses it, and
// listed in `declared()`. When an Application is created (and in the content check) every
// declared name is checked against the component and process-wide value registries: a type
// that is built but lacks the named operation or member is an error; a type not built into
// this program is noted once and its requests are skipped at run time, so a level runs
// without, say, the ad manager. Once the providing class is part of the game, its callers
// include it and call it directly, and its name leaves this list.

#include <optional>
#include <span>
#include <string>

namespace gs {

class GameObject;
class World;
struct NameCheckReport;

namespace late {

enum class NameKind {
    Call,  // operation (no argument) on a component of a named object
    Flag,  // process-wide bool "Type.member"
    Type,  // a component type looked for on an object
    Field, // bool field of a component on an object the caller holds
};

struct Name {
    NameKind kind;
    const char* owner;        // the type whose script looks the name up
    const char* type;         // the component type that provides it
    const char* member;       // the operation or static member; empty for a type
    const char* object;       // for calls: the scene object the component sits on
    std::string text() const; // "InterstitialAds.ShowInterstitial", "Story"
};

constexpr Name callOn(const char* owner, const char* object, const char* type, const char* op) {
    return {NameKind::Call, owner, type, op, object};
}
constexpr Name flagOf(const char* owner, const char* type, const char* member) {
    return {NameKind::Flag, owner, type, member, ""};
}
constexpr Name typeNamed(const char* owner, const char* type) {
    return {NameKind::Type, owner, type, "", ""};
}
constexpr Name fieldOf(const char* owner, const char* type, const char* member) {
    return {NameKind::Field, owner, type, member, ""};
}

// What the level controller reaches by name.
inline constexpr Name ShowInterstitial =
    callOn("vGameController", "AdsManager", "InterstitialAds", "ShowInterstitial");
inline constexpr Name RequestBigBannerAd =
    callOn("vGameController", "BigBannerAd", "BigBannerAd", "RequestBigBannerAd");
inline constexpr Name HideBigBanner =
    callOn("vGameController", "BigBannerAd", "BigBannerAd", "HideBigBanner");

// What the main menu and the loading screens reach by name.
inline constexpr Name MenuShowInterstitial =
    callOn("Handling", "AdsManager", "InterstitialAds", "ShowInterstitial");
inline constexpr Name LoadingRequestBigBannerAd =
    callOn("LoadingLevel", "BigBannerAd", "BigBannerAd", "RequestBigBannerAd");
inline constexpr Name LoadingHideBigBanner =
    callOn("LoadingLevel", "BigBannerAd", "BigBannerAd", "HideBigBanner");

// What inapppurchase11 reaches by name (besides ShowInterstitial above): the rewarded video.
inline constexpr Name ShowRewardedAd =
    callOn("inapppurchase11", "AdsManager", "videoAdManager", "ShowRewardedAd");

// What the level select reaches by name.
inline constexpr Name LevelSelectInterstitial =
    callOn("LevelManager", "AdsManager", "InterstitialAds", "ShowInterstitial");

// Every name above, in one list.
std::span<const Name> declared();

// Checks names against the registries, adding to the report: errors for names that cannot
// answer, one note per type not built.
void check(std::span<const Name> names, NameCheckReport& report);

// Calls the operation on the first component of the first active object of that name that
// describes it; a stand-in for the named type may answer (tests use one). False when there
// is no such object or component: nothing was called.
bool call(World& world, const Name& name);

// The same on a given object, whatever its name; false when the object is inactive.
bool callOn(GameObject& object, const Name& name);

// The object carries a component of the named type whose own switch is on.
bool hasEnabledComponent(const GameObject& object, const Name& type);

// The registered process-wide bool; nothing when none is registered.
std::optional<bool> flag(const Name& name);
// Sets it; false when none is registered.
bool setFlag(const Name& name, bool value);

// The bool field of the first component on the object that describes it; nothing when none.
std::optional<bool> field(const GameObject& object, const Name& name);
// Sets it; false when no component on the object describes it.
bool setField(GameObject& object, const Name& name, bool value);

} // namespace late
} // namespace gs
