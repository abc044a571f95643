#include "app/core/autoplay.h"

#include "app/core/replay.h"
#include "platform/application.h"
#include "platform/button.h"
#include "platform/camera.h"
#include "platform/character_health.h"
#include "platform/controls.h"
#include "platform/input.h"
#include "platform/rect_transform.h"
#include "platform/world.h"
#include "services/memory_prefs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <ostream>

namespace gs {
namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr float kFireRange = 12; // metres: the gun's bullets reach this far and more
constexpr float kPowerRange = 7; // the powers hit what is close
constexpr int kFireEvery = 12;   // frames between shots
constexpr int kPowerEvery = 240; // frames between power uses
constexpr float kStuckSeconds = 1.5f;

// The component types the bot recognises on sight.
constexpr const char* kTargetCars[] = {"Car_Yellow", "Car_color_Red_Destroy",
                                       "Car_color_Ambulance_Destroy"};

bool hasComponent(const GameObject& o, std::string_view type) {
    for (const auto& c : o.components())
        if (c->type().name == type) return true;
    return false;
}

bool isTargetCar(const GameObject& o) {
    return std::any_of(std::begin(kTargetCars), std::end(kTargetCars),
                       [&](const char* t) { return hasComponent(o, t); });
}

GameObject* findActive(World& w, std::string_view name) {
    GameObject* o = w.find(name);
    return o && o->activeInHierarchy() ? o : nullptr;
}

void collect(GameObject& o, std::vector<GameObject*>& out) {
    if (!o.activeInHierarchy()) return;
    out.push_back(&o);
    for (GameObject* child : o.children())
        collect(*child, out);
}

float flatDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

} // namespace

struct AutoplayBot::Impl {
    // The body in play: the one the active camera follows — the car, the bus, or else the
    // robot (which stays switched on, parked out of the way, while a vehicle is driven).
    static GameObject* body(World& w) {
        const char* group = "Players";
        const char* prefix = "Robot";
        if (findActive(w, "VehicleCamera_car")) {
            group = "Vehicles";
            prefix = "Car";
        } else if (findActive(w, "VehicleCamera_bus")) {
            group = "Vehicles";
            prefix = "Bus";
        }
        GameObject* g = w.find(group);
        if (!g) return nullptr;
        for (GameObject* child : g->children())
            if (child->activeInHierarchy() && child->name().starts_with(prefix)) return child;
        return nullptr;
    }

    static bool isVehicle(const GameObject& body) {
        return body.parent() && body.parent()->name() == "Vehicles";
    }

    // What to go for: the nearest enemy in sight, else a key point, else a target car.
    static GameObject* target(World& w, const GameObject& body) {
        // The level's objects and what it spawned at the top of the scene; not the bodies.
        std::vector<GameObject*> all;
        for (GameObject* root : w.roots())
            if (root->name() != "Players" && root->name() != "Vehicles") collect(*root, all);
        GameObject* best = nullptr;
        float bestScore = 1e9f;
        for (GameObject* o : all) {
            float score = flatDistance(o->transform().position(), body.transform().position());
            if (o->compareTag("Enemy")) {
                // Enemies first, nearest first; one seen lying dead is no longer a target.
                auto* health = o->getComponent<CharacterHealth>();
                if (health && health->isDead()) continue;
            } else if (hasComponent(*o, "Key_Active")) {
                score += 1000;
            } else if (isTargetCar(*o)) {
                score += 2000;
            } else if (hasComponent(*o, "IsTriggerActive") || hasComponent(*o, "map_On")) {
                // Nothing left in sight: walk on into the parts of the level not yet seen.
                score += 3000;
            } else {
                continue;
            }
            if (score < bestScore) {
                bestScore = score;
                best = o;
            }
        }
        return best;
    }

    // The screen point of a button, or nothing when it is not there to tap.
    static std::optional<Vec2> buttonAt(GameObject* o) {
        if (!o || !o->activeInHierarchy()) return std::nullopt;
        auto* b = o->getComponent<Button>();
        auto* rt = o->getComponent<RectTransform>();
        if (!b || !rt || !b->interactable) return std::nullopt;
        return rt->screenRect().center();
    }
};

void AutoplayBot::beforeFrame() {
    World& w = app_.world();
    Input& input = Input::of(w);
    ++frame_;
    if (frame_ == tapRelease_) input.releasePointer();
    if (finished()) return;

    // The result is read once the panel has revealed its buttons, stars and all.
    if (GameObject* done = findActive(w, "MComplete_canvas")) {
        GameObject* next = done->findChild("B1");
        if (!next || !next->activeInHierarchy()) return;
        won_ = true;
        for (const char* star : {"Stars/Star1", "Stars/Star2", "Stars/Star3"})
            if (GameObject* s = done->findChild(star); s && s->activeSelf()) ++stars_;
        return;
    }
    if (findActive(w, "MFailed_canvas")) {
        lost_ = true;
        why_ = "the level was failed";
        return;
    }
    // A panel in the way: tap its continue button like a player would.
    for (const char* panel : {"Instruction_Pannel", "Story_Canvas"}) {
        GameObject* p = findActive(w, panel);
        if (!p) continue;
        if (auto at = Impl::buttonAt(p->findChild("Continue")); at && tapRelease_ < frame_) {
            input.pressPointer(*at);
            tapRelease_ = frame_ + 1;
        }
        return;
    }

    GameObject* body = Impl::body(w);
    GameObject* target = body ? Impl::target(w, *body) : nullptr;
    Controls c;
    if (body && target) {
        Vec3 here = body->transform().position();
        Vec3 there = target->transform().position();
        Vec3 to{there.x - here.x, 0, there.z - here.z};
        float dist = std::hypot(to.x, to.z);
        Vec3 dir = dist > 1e-3f ? Vec3{to.x / dist, 0, to.z / dist} : Vec3{};
        Vec3 facing = body->transform().forward();
        float facingDot = dir.x * facing.x + dir.z * facing.z;

        // Stuck: a short sidestep, alternating sides.
        float moved = std::hypot(here.x - lastX_, here.z - lastZ_);
        lastX_ = here.x;
        lastZ_ = here.z;
        stuckFor_ = moved < 0.01f && dist > 2 ? stuckFor_ + static_cast<float>(kStep) : 0;
        if (stuckFor_ > kStuckSeconds) {
            sidestepFor_ = 0.8f;
            sidestepSign_ = -sidestepSign_;
            stuckFor_ = 0;
        }
        if (sidestepFor_ > 0) {
            sidestepFor_ -= static_cast<float>(kStep);
            dir = Vec3{-dir.z * sidestepSign_, 0, dir.x * sidestepSign_};
        }

        if (Impl::isVehicle(*body)) {
            // Turn toward the target by the signed angle between heading and direction.
            float cross = facing.x * dir.z - facing.z * dir.x;
            float angle = std::atan2(cross, facingDot);
            c.steer = std::clamp(-angle * 2.0f, -1.0f, 1.0f);
            c.throttle = dist > 6 || facingDot < 0.5f ? 1.0f : 0.4f;
        } else {
            // Movement is relative to the camera: split the direction on its ground axes.
            Camera* cam = Camera::main(w);
            Vec3 fwd = cam ? cam->transform().forward() : Vec3{0, 0, 1};
            Vec3 f{fwd.x, 0, fwd.z};
            float fl = std::hypot(f.x, f.z);
            f = fl > 1e-3f ? Vec3{f.x / fl, 0, f.z / fl} : Vec3{0, 0, 1};
            Vec3 r{f.z, 0, -f.x};
            // Close to an enemy the stick is eased: the robot keeps turning to face it
            // without running through it.
            float push = target->compareTag("Enemy") && dist < 2.5f ? 0.3f : 1.0f;
            c.move = {(dir.x * r.x + dir.z * r.z) * push, (dir.x * f.x + dir.z * f.z) * push};
        }
        bool shootable = target->compareTag("Enemy") || isTargetCar(*target);
        if (shootable && dist < kFireRange && facingDot > 0.8f &&
            frame_ - lastFire_ >= kFireEvery) {
            c.fire.held = true;
            lastFire_ = frame_;
        }
        if (!Impl::isVehicle(*body) && target->compareTag("Enemy") && dist < kPowerRange &&
            frame_ - lastPower_ >= kPowerEvery) {
            c.powers[(frame_ / kPowerEvery) % 2].held = true;
            lastPower_ = frame_;
        }
    }
    if (trace_ && frame_ % 60 == 0)
        *trace_ << "  " << frame_ / 60 << " s: " << (body ? body->path() : "no body")
                << " goes for " << (target ? target->path() : "nothing in sight") << "\n";
    c.edgesFrom(input.controls());
    input.setControls(c, ControlsHold::ThisFrame);
}

AutoplayResult autoplayLevel(const std::filesystem::path& contentDir, int level,
                             const AutoplayOptions& options) {
    ApplicationConfig config;
    config.contentDir = contentDir;
    auto prefs = std::make_unique<MemoryPrefs>();
    prefs->setInt("CurrentLevel", level);
    prefs->setInt("CurrentItemInPlay", options.robot);
    config.prefs = std::move(prefs);
    Application app(std::move(config));
    std::unique_ptr<Recorder> recorder;
    if (!options.record.empty())
        recorder = std::make_unique<Recorder>(app, options.record, app.seed());
    app.start("Level");
    AutoplayBot bot(app);
    bot.setTrace(options.trace);
    AutoplayResult result;
    result.level = level;
    const int limit = static_cast<int>(options.limitSeconds / kStep);
    int frames = 0;
    for (; frames < limit && !bot.finished(); ++frames) {
        bot.beforeFrame();
        if (recorder) recorder->beforeFrame();
        app.frame(kStep);
    }
    if (recorder) recorder->finish();
    result.won = bot.won();
    result.stars = bot.stars();
    result.seconds = frames * kStep;
    result.why = bot.finished() ? bot.why() : "not won within the time limit";
    return result;
}

int runAutoplay(const std::filesystem::path& contentDir, const std::vector<int>& levels,
                const AutoplayOptions& options, std::ostream& out) {
    int lost = 0;
    out << "level  result  time (s)  stars\n";
    for (int level : levels) {
        AutoplayResult r = autoplayLevel(contentDir, level, options);
        char line[160];
        std::snprintf(line, sizeof line, "%5d  %-6s  %8.1f  %5d%s%s\n", r.level,
                      r.won ? "won" : "lost", r.seconds, r.stars, r.won ? "" : "  ",
                      r.won ? "" : r.why.c_str());
        out << line;
        lost += r.won ? 0 : 1;
    }
    out << "autoplay: " << (levels.size() - static_cast<std::size_t>(lost)) << " of "
        << levels.size() << " levels won\n";
    return lost == 0 ? 0 : 1;
}

} // namespace gs
