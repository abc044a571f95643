#pragma once
// Limits on what loaded files may contain, shared by every reader of content, settings and
// scenarios so that hostile input ends in a clear message instead of a crash.

namespace gs::limits {

// Deepest nesting of lists and objects a JSON file may hold; a document nested deeper is
// refused while it is read, before any walk over it can run out of stack.
inline constexpr int kMaxJsonDepth = 256;

// Deepest object tree a scene or template may build, counting the objects that placed
// templates bring in; an object below this many ancestors is a content error.
inline constexpr int kMaxObjectDepth = 64;

} // namespace gs::limits
