/*
 * Ties colliders to the physics system and describes their fields. A collider is added when
 * enabled and removed when disabled, and the destructor removes one that is still registered. The
 * description of each shape starts from the shared one and adds its own dimensions.
 */
#include "platform/collider.h"
#include "platform/rigidbody.h"
#include "runtime/physics/layers.h"
#include "runtime/physics/physics_system.h"

namespace gs {

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject().getComponentInParent<Rigidbody>();
}

void Collider::OnEnable() {
    PhysicsSystem::of(world()).add(*this);
}

void Collider::OnDisable() {
    // Asks for the system without creating one, since a world that has none has nothing to remove
    // from.
    if (auto* s = world().system<PhysicsSystem>()) s->remove(*this);
}

Collider::~Collider() {
    if (slot_ < 0) return;
    if (auto* s = world().system<PhysicsSystem>()) s->remove(*this);
}

namespace {
void checkLayer(const Collider& c, std::vector<ContentProblem>& out) {
    // Only reports the problem; the unknown name stays in the field.
    if (!physics::layerNamed(c.layer))
        out.push_back({"layer", "\"" + c.layer + "\" is no collision layer; the layers are " +
                                    physics::layerNames()});
}
} // namespace

void Collider::describe(Describe<Collider>& d) {
    d.fields<&Collider::isTrigger, &Collider::center, &Collider::layer>().check(&checkLayer);
}

void BoxCollider::describe(Describe<BoxCollider>& d) {
    d.base<Collider>().fields<&BoxCollider::size>();
}

void SphereCollider::describe(Describe<SphereCollider>& d) {
    d.base<Collider>().fields<&SphereCollider::radius>();
}

void CapsuleCollider::describe(Describe<CapsuleCollider>& d) {
    using C = CapsuleCollider;
    d.base<Collider>().fields<&C::radius, &C::height, &C::direction>();
}

GS_COMPONENT(BoxCollider);
GS_COMPONENT(SphereCollider);
GS_COMPONENT(CapsuleCollider);

} // namespace gs
