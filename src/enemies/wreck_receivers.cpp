/*
 * Three independent receivers turn trigger entries or particle hits into a count and act when it
 * reaches a threshold. The car counts health down, while the fire and the exploding object count
 * hits up. Effects go through the null-tolerant play and stop helpers or explicit checks, so a
 * scene may leave those references unset.
 */
#include "enemies/wreck_receivers.h"

#include "enemies/player_tags.h"
#include "flow/progress_keys.h"
#include "flow/scene_objects.h"
#include "platform/collider.h"

namespace gs {

GS_COMPONENT(CarHealth_dec);
GS_COMPONENT(Bus_Health);
GS_COMPONENT(Fire_Reaction);

namespace {
constexpr int kCarHealth = 100;
constexpr int kWeaponHit = 4;
constexpr int kFireHits = 240;
constexpr int kFirstFlamesOut = 80;
constexpr int kSecondFlamesOut = 150;
constexpr int kSmokeOut = 239;
constexpr int kFireCoins = 200;
constexpr double kWreckLifetime = 7.5;

void play(const Ref<ParticleSystem>& p) {
    if (p) p->play();
}
void stop(const Ref<ParticleSystem>& p) {
    if (p) p->stop();
}
} // namespace

void CarHealth_dec::Awake() {
    Health = kCarHealth;
    Current_Health = kCarHealth;
}

void CarHealth_dec::OnTriggerEnter(GameObject& other) {
    if (!other.compareTag(tags::Weapon)) return;
    Current_Health -= kWeaponHit;
    // Health moves in steps of 4, so smoke first plays at 76, the 6th hit; 20 falls between the
    // two ranges and plays nothing; flames join from 16, the 21st hit.
    if (Current_Health >= 21 && Current_Health <= 79) play(Smoke_Particle);
    if (Current_Health >= 2 && Current_Health <= 19) {
        play(Smoke_Particle);
        play(Fire_Particle);
    }
    // Equality makes the wreck happen once, as later hits go below 0. It relies on the starting
    // health being a multiple of the damage per hit.
    if (Current_Health == 0) wreck();
}

void CarHealth_dec::wreck() {
    play(Blast_particles);
    scene::setActive(On_Object, true);
    if (auto* box = getComponent<BoxCollider>()) box->setEnabled(false);
    if (Off_Object) world().destroy(*Off_Object);
    stop(Smoke_Particle);
    stop(Fire_Particle);
    scene::setActive(Finish_Point, true);
}

void Bus_Health::Awake() {
    // Current_Health is the number of hits needed and is not lowered; particleCount is what moves.
    Current_Health = kFireHits;
}

void Bus_Health::OnParticleCollision(GameObject& /*other*/) {
    ++particleCount;
    if (particleCount >= kFirstFlamesOut) stop(Fire_Particle);
    if (particleCount >= kSecondFlamesOut) stop(Fire_Particle1);
    if (particleCount >= kSmokeOut) stop(Smoke_Particle);
    // The count goes on past the target, so testing for equality is what pays the coins a single
    // time.
    if (particleCount != Current_Health) return;
    play(Snow_Particles);
    scene::setActive(Position, true);
    scene::setActive(Snow_Position, false);
    Prefs& prefs = app().prefs();
    prefs.setInt(keys::Score, prefs.getInt(keys::Score, 0) + kFireCoins);
}

void Fire_Reaction::Awake() {
    firehitCount = 0;
    // Taken once here, so explode hides this parent even if the object is moved under another
    // later.
    parent_1 = gameObject().parent();
    // A Bomb set in the scene wins; the tag search is the fallback.
    if (!Bomb) Bomb = world().findWithTag("Explode");
}

void Fire_Reaction::OnTriggerEnter(GameObject& other) {
    ++firehitCount;
    if (other.compareTag(tags::Attack) && firehitCount >= 2) explode();
}

void Fire_Reaction::explode() {
    Vec3 at = transform().position();
    Quat rotation = transform().rotation();
    dumyforCar = world().instantiate(spawnCar, at, rotation);
    particles = world().instantiate(blastparticle, at, rotation);
    if (Bomb)
        if (auto* sound = Bomb->getComponent<AudioSource>()) sound->play();
    if (particles)
        if (auto* effect = particles->getComponent<ParticleSystem>()) effect->play();
    // Each explosion's wreck and effect are removed 7.5 s after it as DestroyThings would,
    // scheduled on the objects themselves: a delayed call on this object would be dropped
    // when hiding parent_1 hides this object too, leaving them for ever.
    if (particles) world().destroy(*particles, kWreckLifetime);
    if (dumyforCar) world().destroy(*dumyforCar, kWreckLifetime);
    scene::setActive(parent_1, false);
    // If parent_1 is shown again, another explosion needs at least two new entries.
    firehitCount = 0;
}

void Fire_Reaction::DestroyThings() {
    if (particles) world().destroy(*particles);
    if (dumyforCar) world().destroy(*dumyforCar);
}

} // namespace gs
