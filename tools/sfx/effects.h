#pragma once
// The game's sound effects, mono at the effect rate. Each is a few lines of synthesis over a
// fixed noise seed; the catalogue (clips.h) names them and finishes them the same way.

#include "sfx/signal.h"

namespace gs::sfx {

inline constexpr int kEffectRate = 22050;

Signal transformSound(); // servo whirr rising, two clanks, a heavy lock-in clank
Signal robotGun();       // sharp crack with a low thump
Signal carGun();         // quick downward laser zap
Signal busGun();         // heavy cannon boom
Signal powerA();         // charging whine that bursts
Signal powerB();         // deep shockwave with a falling sweep
Signal spell();          // rising shimmer of bell tones
Signal fireBall();       // roaring whoosh with crackle
Signal explosion();      // blast, rumble and debris
Signal hit();            // short thud of a blow landing
Signal pickUp();         // two rising blips
Signal coin();           // bright two-note coin chime
Signal winJingle();      // major fanfare ending on a held chord
Signal failJingle();     // slow falling phrase ending low
Signal click();          // UI button tap
Signal tick();           // a letter being typed
Signal splash();         // body into water, bubbles after
Signal engineLoop();     // idling engine, loops seamlessly

} // namespace gs::sfx
