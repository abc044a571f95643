#pragma once
// The two steps the persistence components are made of. A boot scene loaded again brings a
// second copy of each object that survives scene loads; the copy sees its twin by the shared
// tag and removes itself, so the surviving object keeps running alone.

namespace gs {

class Component;

namespace keep {

// Destroys the component's object when two or more active objects carry its tag (itself
// included). True when it did.
bool destroyIfTwin(Component& c);
// Keeps the component's object alive across scene loads.
void surviveLoads(Component& c);

} // namespace keep
} // namespace gs
