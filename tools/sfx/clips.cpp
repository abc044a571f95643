/*
 * Ties each clip's name and description to the function that synthesises it, and gives one path
 * from an entry to a finished WAV. The music wrappers exist because an entry stores a plain
 * function pointer without parameters, while renderSong wants a song, a rate and a seed. A caller
 * picks entries through clips or findClip and passes them to renderClip, which runs the maker only
 * at that moment.
 */
#include "sfx/clips.h"

#include "sfx/effects.h"
#include "sfx/songs.h"

namespace gs::sfx {

namespace {

constexpr int kMusicRate = 44100;

Signal menuMusic() {
    return renderSong(menuSong(), kMusicRate, 1001);
}
Signal levelMusic() {
    return renderSong(levelSong(), kMusicRate, 1002);
}
Signal raceMusic() {
    return renderSong(raceSong(), kMusicRate, 1003);
}

} // namespace

// Built on the first call and constant after that, so pointers to entries stay valid until the
// program ends; main collects such pointers.
const std::vector<Clip>& clips() {
    using enum ClipKind;
    static const std::vector<Clip> all = {
        {"Transform", "robot to vehicle and back: servo whirr, two clanks and a lock-in", Effect,
         transformSound},
        {"Gun", "the robot's gun: a sharp crack with a thump", Effect, robotGun},
        {"CarGun", "the car's gun: a quick laser zap", Effect, carGun},
        {"BusGun", "the bus's gun: a heavy cannon boom", Effect, busGun},
        {"PowerA", "first power: a charging whine that bursts", Effect, powerA},
        {"PowerB", "second power: a deep shockwave", Effect, powerB},
        {"Spell", "magic spell: a rising shimmer of bells", Effect, spell},
        {"FireBall", "fire ball cast: a roaring whoosh", Effect, fireBall},
        {"Explosion", "blasts and destroyed enemies", Effect, explosion},
        {"Hit", "a blow or bullet landing", Effect, hit},
        {"PickUp", "picking up an item", Effect, pickUp},
        {"Bonus", "a coin bonus collected", Effect, coin},
        {"Win", "level complete jingle", Effect, winJingle},
        {"Fail", "level failed jingle", Effect, failJingle},
        {"Click", "a UI button tapped", Effect, click},
        {"Tick", "a letter of the mission text typed", Effect, tick},
        {"Splash", "falling into water", Effect, splash},
        {"Engine", "vehicle engine, looped while driving", Loop, engineLoop},
        {"MenuMusic", "menu music loop: calm, C major, 90 bpm", Loop, menuMusic},
        {"LevelMusic", "level music loop: driving, D minor, 112 bpm", Loop, levelMusic},
        {"RaceMusic", "race music loop: fast, E minor, 128 bpm", Loop, raceMusic},
    };
    return all;
}

// Exact, case-sensitive match; nullptr when nothing fits.
const Clip* findClip(std::string_view name) {
    for (const Clip& clip : clips())
        if (clip.name == name) return &clip;
    return nullptr;
}

Wav renderClip(const Clip& clip) {
    Signal signal = clip.make();
    if (clip.kind == ClipKind::Effect) {
        normalise(signal, kEffectPeakDb);
        fadeEdges(signal, 0.001, 0.02);
    } else {
        // No fades here: a dip to silence at both ends would be heard at each turn of the loop.
        normalise(signal, kBedPeakDb);
    }
    return toWav(signal);
}

} // namespace gs::sfx
