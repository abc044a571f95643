#pragma once
// The three music loops, each eight bars with its own mood.

#include "sfx/music.h"

namespace gs::sfx {

Song menuSong();  // calm and hopeful: C major, 90 bpm, pads, bells and a soft beat
Song levelSong(); // driving and tense: D minor, 112 bpm, square lead over a pumping bass
Song raceSong();  // fast and bright: E minor, 128 bpm, four-on-the-floor and arpeggios

} // namespace gs::sfx
