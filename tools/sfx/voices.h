#pragma once
// Instruments and drums: each renders one note into a signal. Shared by the music loops and
// the jingles.

#include "sfx/signal.h"
#include "sfx/synth.h"

namespace gs::sfx {

struct NoteOn {
    double time = 0;   // seconds from the start of the signal
    double length = 0; // seconds held
    double note = 60;  // MIDI note number; drums ignore it
    double velocity = 1;
};

using Voice = void (*)(Signal& out, const NoteOn& note, Noise& noise);

void bass(Signal& out, const NoteOn& note, Noise& noise);  // filtered saw, plucky
void pad(Signal& out, const NoteOn& note, Noise& noise);   // three detuned saws, slow swell
void lead(Signal& out, const NoteOn& note, Noise& noise);  // narrow square with vibrato
void bell(Signal& out, const NoteOn& note, Noise& noise);  // inharmonic sines, long ring
void pluck(Signal& out, const NoteOn& note, Noise& noise); // short bright pluck for arpeggios
void kick(Signal& out, const NoteOn& note, Noise& noise);
void snare(Signal& out, const NoteOn& note, Noise& noise);
void hat(Signal& out, const NoteOn& note, Noise& noise); // closed
void openHat(Signal& out, const NoteOn& note, Noise& noise);

} // namespace gs::sfx
