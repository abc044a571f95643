// Rigid bodies in Bullet: their compound shapes, mass, flags and what game code changed on
// them, synced before each step.

#include "platform/log.h"
#include "platform/world.h"
#include "runtime/physics/access.h"
#include "runtime/physics/convert.h"
#include "runtime/physics/scene.h"

#include <algorithm>
#include <cmath>

namespace gs::physics {
namespace {

// Carries the settings of a Rigidbody, and what game code changed on it, into its Bullet body.
// syncBody compares the settings with the copies kept in BodyRec and writes only what differs, so
// an untouched body can stay asleep. A new mass, kinematic state or shape is applied through
// applyMass or rebuildCompound while the body is out of the world. The written position and
// velocity in BodyRec are the values last shared with Bullet, which tells a change by game code
// from the motion of the simulation.
constexpr float kMinimumMass = 1e-4f;
// Floor for the sweep radius, so that a flat shape, or none, still gives a radius above zero.
constexpr float kMinimumExtent = 1e-4f;

btVector3 freeAxes(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
                   RigidbodyConstraints z) {
    auto free = [c](RigidbodyConstraints axis) { return (c & axis) == axis ? 0.0f : 1.0f; };
    return {free(x), free(y), free(z)};
}

// Bullet's damping multiplies speed by (1 - d)^dt; ours divides it by (1 + drag * dt).
float dampingFor(float drag, float dt) {
    // No drag damps nothing, and a dt of zero would be divided by below.
    if (drag <= 0 || dt <= 0) return 0;
    // Solves (1 - d)^dt = 1 / (1 + drag * dt) for d. With drag 1 and dt 0.02, d is 1 - 1.02^-50,
    // about 0.63, and one step leaves 1 / 1.02 of the speed.
    return 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt);
}

// A body pairs by the layer all its solid colliders share; solids of mixed layers pair as
// "Default".
Layer sharedLayer(const BodyRec& body) {
    if (body.solids.empty()) return Layer::Default;
    Layer shared = body.solids.front()->layer;
    for (const ColliderRec* c : body.solids)
        if (c->layer != shared) return Layer::Default;
    return shared;
}

} // namespace

// Works on a body in or out of the world: one that was in is taken out while its shape changes,
// then added again. That also renews its leaf in solids_, which must exist only while there are
// solids.
void Scene::rebuildCompound(BodyRec& body) {
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.solids.size()));
    for (ColliderRec* c : body.solids)
        compound->addChildShape(toBt(c->position, c->rotation), c->shape);
    bool wasInWorld = body.inWorld;
    if (wasInWorld) removeBodyFromWorld(body);
    // One collider centred on the body is the body's own shape: Bullet sweeps only convex
    // shapes for continuous collision, and the inertia is exact.
    const ColliderRec* single = body.solids.size() == 1 ? body.solids.front() : nullptr;
    if (single && single->position == Vec3{} && single->rotation == Quat::identity())
        body.body->setCollisionShape(single->shape);
    else
        body.body->setCollisionShape(compound.get());
    // The old compound is let go only here, after the body has been pointed at its new shape.
    body.compound = std::move(compound);
    body.compoundDirty = false;
    body.body->setUserIndex3(static_cast<int>(sharedLayer(body)));
    // Needs the new shape and compound in place, since the inertia is measured from them. A body
    // with neither a mass nor the kinematic state has nothing to apply yet.
    if (body.mass > 0 || body.kinematic) applyMass(body);
    body.ccdDirty = true; // the sweep radius follows the shape
    if (wasInWorld) addBodyToWorld(body);
}

void Scene::addBodyToWorld(BodyRec& body) {
    if (body.inWorld) return;
    int group = body.kinematic ? KinematicSolid : DynamicSolid;
    // Group and mask are fixed when the body is added, so a change of the kinematic state needs a
    // removal first.
    bullet_->addRigidBody(body.body.get(), group, maskOf(group));
    body.inWorld = true;
    // Comes after addRigidBody because the leaf's box is read from the broadphase proxy, which
    // Bullet creates there. A body without solids gets no leaf.
    if (!body.solids.empty()) body.solidLeaf = solids_.insert(*body.body);
}

void Scene::removeBodyFromWorld(BodyRec& body) {
    if (!body.inWorld) return;
    // The leaf goes together with the proxy, since a ray that reached it later would ask for that
    // proxy. A null leaf is ignored.
    solids_.remove(body.solidLeaf);
    bullet_->removeRigidBody(body.body.get());
    body.inWorld = false;
}

void Scene::applyMass(BodyRec& body) {
    btRigidBody& b = *body.body;
    if (body.kinematic) {
        b.setMassProps(0, btVector3(0, 0, 0));
        // Setting a mass of zero makes Bullet flag the body as static; that flag is cleared so
        // that it counts as kinematic alone.
        int flags = b.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
        b.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Game code can move the body at any step, so Bullet must not put it to sleep.
        b.setActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        // The compound lists the solids even when the body uses a single collider's shape
        // directly, so its child count tells whether there is anything to measure.
        if (body.compound->getNumChildShapes() > 0)
            b.getCollisionShape()->calculateLocalInertia(body.mass, inertia);
        if (inertia.isZero()) {
            // No shape to measure: turn like a solid ball of half a metre.
            float i = 0.4f * body.mass * 0.25f;
            // 2/5 of mass times radius squared: a mass of 2 gives 0.4 * 2 * 0.25 = 0.2 about each
            // axis. An inertia of zero would make Bullet treat the body as unable to turn.
            inertia.setValue(i, i, i);
        }
        b.setMassProps(body.mass, inertia);
        b.setCollisionFlags(b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Undoes the kinematic setting. It has to be forced, because setActivationState does not
        // leave DISABLE_DEACTIVATION.
        if (b.getActivationState() == DISABLE_DEACTIVATION) b.forceActivationState(ACTIVE_TAG);
    }
    // setMassProps changes only the local inertia; the world tensor, which syncBody reads for
    // torques, is refreshed here.
    b.updateInertiaTensor();
}

// The order matters: mass and shape first, since the sweep radius and torques depend on them, then
// settings, placement, velocities and last the pending pushes.
void Scene::syncBody(BodyRec& body, float dt) {
    Rigidbody& rb = *body.rb;
    btRigidBody& b = *body.body;
    const Transform& t = rb.transform();

    float mass = rb.mass;
    // Written as a negation so that a NaN mass is replaced too. A mass of 0 becomes 0.0001, with
    // one warning per body rather than one each step.
    if (!(mass >= kMinimumMass)) {
        if (!body.massWarned) {
            world_.log().warning("Rigidbody on " + rb.gameObject().path() + ": mass " +
                                 std::to_string(rb.mass) + " is too small; using " +
                                 std::to_string(kMinimumMass));
            body.massWarned = true;
        }
        mass = kMinimumMass;
    }
    bool kinematicChanged = rb.isKinematic != body.kinematic;
    if (kinematicChanged || mass != body.mass || body.compoundDirty) {
        bool wasInWorld = body.inWorld;
        // With the body already out, rebuildCompound does not add it back itself; that waits until
        // the velocities are reset below.
        removeBodyFromWorld(body);
        body.kinematic = rb.isKinematic;
        body.mass = mass;
        if (body.compoundDirty)
            rebuildCompound(body);
        else
            applyMass(body);
        if (kinematicChanged && !body.kinematic) {
            // Released: starts from the velocity game code gave it, not the kinematic motion.
            body.writtenVelocity = body.writtenAngularVelocity = Vec3{-1e30f, 0, 0};
            b.setLinearVelocity(btVector3(0, 0, 0));
            b.setAngularVelocity(btVector3(0, 0, 0));
        }
        addBodyToWorld(body);
        // A body that is new to the world or has switched mode starts exactly at its Transform.
        // Recording that as written keeps the check for moves below from firing as well.
        if (!wasInWorld || kinematicChanged) {
            body.writtenPosition = t.position();
            body.writtenRotation = t.rotation();
            b.setWorldTransform(toBt(body.writtenPosition, body.writtenRotation));
            b.setInterpolationWorldTransform(b.getWorldTransform());
        }
        b.activate(true);
    }

    // Kinematic bodies get zero gravity, so a release shows up here as a change and gravity is set
    // again.
    Vec3 gravity = (rb.useGravity && !body.kinematic) ? gravity_ : Vec3{};
    if (!(gravity == body.gravity)) {
        body.gravity = gravity;
        b.setGravity(toBt(gravity));
        b.activate(true);
    }
    if (rb.constraints != body.constraints) {
        using C = RigidbodyConstraints;
        body.constraints = rb.constraints;
        // A factor of 0 stops motion along a frozen axis and 1 leaves it free: FreezePositionY
        // alone gives (1, 0, 1).
        b.setLinearFactor(
            freeAxes(rb.constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
        b.setAngularFactor(
            freeAxes(rb.constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
        b.activate(true);
    }
    if (rb.drag != body.drag || rb.angularDrag != body.angularDrag) {
        body.drag = rb.drag;
        body.angularDrag = rb.angularDrag;
        b.setDamping(dampingFor(rb.drag, dt), dampingFor(rb.angularDrag, dt));
    }
    if (rb.continuousCollision != body.ccd || body.ccdDirty) {
        body.ccd = rb.continuousCollision;
        body.ccdDirty = false;
        // Half of the smallest side of the shape's box. A 2 x 1 x 0.4 box gives 0.2, hence a
        // motion threshold of 0.1 and a sweep radius of 0.16.
        float radius = kMinimumExtent;
        if (body.compound->getNumChildShapes() > 0) {
            btVector3 lo, hi;
            b.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 half = (hi - lo) * 0.5f;
            radius = std::max(std::min({half.x(), half.y(), half.z()}), kMinimumExtent);
        }
        // Swept when it moves more than half its smallest extent in one step.
        b.setCcdMotionThreshold(body.ccd ? radius * 0.5f : 0);
        // The swept sphere stays a little inside the shape. With continuous collision off, the
        // zero threshold disables the sweep.
        b.setCcdSweptSphereRadius(body.ccd ? radius * 0.8f : 0);
    }

    Vec3 position = t.position();
    Quat rotation = t.rotation();
    if (!(position == body.writtenPosition) || !(rotation == body.writtenRotation)) {
        // Moved by game code: kinematic bodies go there pushing what is in the way; dynamic
        // bodies are put there.
        body.writtenPosition = position;
        body.writtenRotation = rotation;
        b.setWorldTransform(toBt(position, rotation));
        // For a kinematic body Bullet derives the velocity from the gap between the two
        // transforms, so the old one is kept: 0.1 m in a step of 0.02 s pushes at 5 m/s. A dynamic
        // body must not gain speed from being placed.
        if (!body.kinematic) b.setInterpolationWorldTransform(b.getWorldTransform());
        b.activate(true);
    }

    Vec3& force = RigidbodyAccess::pendingForce(rb);
    Vec3& torque = RigidbodyAccess::pendingTorque(rb);
    Vec3& impulse = RigidbodyAccess::pendingImpulse(rb);
    Vec3& angularImpulse = RigidbodyAccess::pendingAngularImpulse(rb);
    Vec3& angularAcceleration = RigidbodyAccess::pendingAngularAcceleration(rb);
    Vec3& angularVelocityChange = RigidbodyAccess::pendingAngularVelocityChange(rb);
    bool& wake = RigidbodyAccess::wakeRequested(rb);
    if (!body.kinematic) {
        const btVector3& lf = b.getLinearFactor();
        const btVector3& af = b.getAngularFactor();
        // Only a velocity that game code changed since the last write back is set; the factor
        // drops its frozen axes.
        if (!(rb.velocity == body.writtenVelocity)) {
            b.setLinearVelocity(toBt(rb.velocity) * lf);
            b.activate(true);
        }
        if (!(rb.angularVelocity == body.writtenAngularVelocity)) {
            b.setAngularVelocity(toBt(rb.angularVelocity) * af);
            b.activate(true);
        }
        Vec3 zero;
        // Velocities were set above so that impulses add to them instead of being overwritten. A
        // wake request alone passes here with zero pushes and just activates the body.
        bool pushed = wake || !(force == zero) || !(impulse == zero) || !(torque == zero) ||
                      !(angularImpulse == zero) || !(angularAcceleration == zero) ||
                      !(angularVelocityChange == zero);
        if (pushed) {
            b.applyCentralForce(toBt(force));
            b.applyCentralImpulse(toBt(impulse));
            // Turning that ignores the inertia: multiplied by it here, divided again by Bullet.
            btMatrix3x3 inertia = b.getInvInertiaTensorWorld().inverse();
            // With an inertia of 0.2, an angular acceleration of 3 becomes a torque of 0.6, which
            // Bullet divides by 0.2 to get 3 again.
            b.applyTorque(toBt(torque) + inertia * toBt(angularAcceleration));
            b.applyTorqueImpulse(toBt(angularImpulse) + inertia * toBt(angularVelocityChange));
            b.activate(true);
        }
    }
    // Each request counts for one step. Those made on a kinematic body are dropped here unused.
    force = torque = impulse = angularImpulse = Vec3{};
    angularAcceleration = angularVelocityChange = Vec3{};
    wake = false;
}

} // namespace gs::physics
