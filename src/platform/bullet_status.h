#pragma once
// The action-RPG kit's status of a bullet: the effect left where it hits, whether it
// explodes on a hit, and the explosion, which lowers the health of every status within
// `explosionRadius` of the bullet by `damage` (the bullet's own object excepted; a status
// brought to 0 dies).

#include "platform/describe.h"
#include "platform/template.h"

namespace gs {

class BulletStatus : public Behaviour {
public:
    Template hitEffect;
    bool explodeOnHit = false;
    float explosionRadius = 3;
    int damage = 20;

    // The number of statuses hit.
    int explosionDamage();

    static void describe(Describe<BulletStatus>& d) {
        using C = BulletStatus;
        d.fields<&C::hitEffect, &C::explodeOnHit, &C::explosionRadius, &C::damage>()
            .operations<&C::explosionDamage>();
    }
};

} // namespace gs
