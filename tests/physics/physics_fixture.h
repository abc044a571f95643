#pragma once
// Small scenes for the physics tests: boxes and spheres, and a behaviour that writes down
// every physics callback it hears, with the fixed step and frame it came in.

#include "platform/describe.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "runtime/physics/physics_system.h"
#include "support/test_app.h"

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace gs::test {

struct Heard {
    std::string who;  // the object of the behaviour that heard it
    std::string what; // "enter", "stay", "exit", "collision", "particle"
    std::string other;
    long step = 0;  // fixed steps since the start
    long frame = 0; // frames since the start
};

struct Probe : Behaviour {
    std::vector<Heard>* heard = nullptr;
    // Optional reactions, run after the callback is written down.
    std::function<void(Probe&, GameObject&)> onEnter, onStay, onParticle;

    void note(const char* what, GameObject& other) {
        if (!heard) return;
        heard->push_back({gameObject().name(), what, other.name(),
                          std::lround(time().fixedTime() / time().fixedDeltaTime()),
                          time().frameCount()});
    }
    void OnTriggerEnter(GameObject& other) {
        note("enter", other);
        if (onEnter) onEnter(*this, other);
    }
    void OnTriggerStay(GameObject& other) {
        note("stay", other);
        if (onStay) onStay(*this, other);
    }
    void OnTriggerExit(GameObject& other) { note("exit", other); }
    void OnCollisionEnter(GameObject& other) { note("collision", other); }
    void OnParticleCollision(GameObject& other) {
        note("particle", other);
        if (onParticle) onParticle(*this, other);
    }
};

// Moves its object by a fixed amount in every FixedUpdate.
struct Mover : Behaviour {
    Vec3 perStep;
    void FixedUpdate() { transform().translate(perStep); }
};

// The component of type T on an object, which the test put there.
template <class T>
T& the(const GameObject& o) {
    T* c = o.getComponent<T>();
    if (!c) throw std::logic_error("no such component on " + o.name());
    return *c;
}

struct PhysicsScene {
    TestApp app;
    std::vector<Heard> heard;

    World& world() { return app.world(); }
    PhysicsSystem& physics() { return PhysicsSystem::of(world()); }

    GameObject& box(std::string name, Vec3 position, Vec3 size = Vec3::one(),
                    bool trigger = false) {
        GameObject& o = world().createObject(std::move(name));
        o.transform().setPosition(position);
        auto& c = o.addComponent<BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        return o;
    }
    GameObject& sphere(std::string name, Vec3 position, float radius, bool trigger = false) {
        GameObject& o = world().createObject(std::move(name));
        o.transform().setPosition(position);
        auto& c = o.addComponent<SphereCollider>();
        c.radius = radius;
        c.isTrigger = trigger;
        return o;
    }
    // A static floor whose top is at y = 0.
    GameObject& ground() { return box("Ground", {0, -0.5f, 0}, {40, 1, 40}); }

    Rigidbody& body(GameObject& o, float mass = 1, bool kinematic = false) {
        auto& rb = o.addComponent<Rigidbody>();
        rb.mass = mass;
        rb.isKinematic = kinematic;
        return rb;
    }
    Probe& probe(GameObject& o) {
        auto& p = o.addComponent<Probe>();
        p.heard = &heard;
        return p;
    }
    // Runs whole fixed steps: frames of 0.02 s at time scale 1.
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            app.app->frame(0.02);
    }

    std::vector<Heard> heardBy(const std::string& who, const std::string& what = {}) const {
        std::vector<Heard> out;
        for (const Heard& h : heard)
            if (h.who == who && (what.empty() || h.what == what)) out.push_back(h);
        return out;
    }
    std::vector<long> stepsOf(const std::string& who, const std::string& what) const {
        std::vector<long> out;
        for (const Heard& h : heardBy(who, what))
            out.push_back(h.step);
        return out;
    }
};

} // namespace gs::test
