#pragma once
// The progress store of a headless run that asks for a real file (gearshift-sim --store): the
// SQLite store, with every frame's flush reported on a stream as it happens, so that a program
// watching the run knows which writes the game holds durable. Per flush (one a frame):
//
//   progress frame N writing {"key": value, ...}   before the flush, when there are writes
//   progress frame N flushed                        once the flush has made them durable
//   progress frame N not flushed                    the flush failed; its writes are retried
//
// Frames count flushes from 1. The lines are flushed to the stream one by one.

#include "platform/prefs.h"

#include <filesystem>
#include <iosfwd>
#include <memory>

namespace gs {

// Opens or creates the store file (see SqlitePrefs::open); its problems go to standard error.
std::unique_ptr<Prefs> openAcknowledgedStore(const std::filesystem::path& file,
                                             std::ostream& acknowledgements);

} // namespace gs
