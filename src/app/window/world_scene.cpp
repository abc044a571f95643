/*
 * Turns the world into one frame's draw list and fills in the frame's camera, light and
 * atmosphere. Each mesh renderer becomes effect billboards, a posed model or a basic shape.
 * BodyTracks, keyed by the renderer's address, hold what speeds and clip times are measured
 * against, so the same tracks must be passed every frame for animation to advance. The frame keeps
 * a pointer to the draw list, which must therefore outlive the frame's use.
 */
#include "app/window/world_scene.h"

#include "app/window/body_clip.h"
#include "app/window/model_cache.h"
#include "app/window/texture_cache.h"
#include "platform/animator.h"
#include "platform/atmosphere.h"
#include "platform/camera.h"
#include "platform/character_health.h"
#include "platform/describe.h"
#include "platform/light.h"
#include "platform/mesh_renderer.h"
#include "platform/particles.h"
#include "platform/player_controller.h"
#include "platform/status.h"
#include "platform/world.h"
#include "render/effects.h"

#include <algorithm>
#include <cmath>

namespace gs {
namespace {

render::Rgba toRender(Color c) {
    return {c.r, c.g, c.b, c.a};
}

render::Shape shapeOf(MeshShape s) {
    switch (s) {
    case MeshShape::Box:
        return render::Shape::Box;
    case MeshShape::Sphere:
        return render::Shape::Sphere;
    case MeshShape::Capsule:
        return render::Shape::Capsule;
    case MeshShape::Cylinder:
        return render::Shape::Cylinder;
    case MeshShape::Plane:
        return render::Shape::Plane;
    }
    // Reached only by a value that no case names.
    return render::Shape::Box;
}

void addShape(TextureCache& textures, const MeshRenderer& mesh, const Mat4& world,
              render::DrawList& out) {
    render::DrawItem item;
    item.shape = shapeOf(mesh.shapeKind());
    item.world = world;
    item.colour = toRender(mesh.color);
    item.texture = textures.material(mesh.material);
    out.add(item);
}

// The first kind of component found decides: with a CharacterHealth present, Status is not asked
// even if the health says alive. A body with neither counts as living.
bool isDead(const GameObject& body) {
    if (auto* h = body.getComponentInParent<CharacterHealth>()) return h->isDead();
    if (auto* s = body.getComponentInParent<Status>()) return s->dead();
    return false;
}

// The animator's plays since the last frame: hits, attacks and the change into a vehicle.
void readAnimator(const Animator& anim, BodyTrack& track, double now) {
    const auto& plays = anim.history();
    // A history shorter than what was already read has been started over, so it is read again from
    // its beginning.
    if (track.playsSeen > plays.size()) track.playsSeen = 0;
    for (std::size_t i = track.playsSeen; i < plays.size(); ++i) {
        // Plays that were not shown set no times but still count as read.
        if (!plays[i].shown) continue;
        if (plays[i].state.starts_with("Hit")) track.lastHit = now;
        if (plays[i].state == kFoldState) track.lastFold = now;
    }
    track.playsSeen = plays.size();
    // This is a state and not an event: lastAttack is renewed each frame while it holds, so the
    // time since the attack starts to grow only once it ends.
    if (anim.getTrigger("Attack") || anim.currentState() == "ChargePunch") track.lastAttack = now;
}

// Reads what the body did this frame into its track and names the clip to show.
BodyState observe(const MeshRenderer& mesh, BodyTrack& track, double now) {
    const GameObject& body = mesh.gameObject();
    Vec3 at = mesh.transform().position();
    BodyState s;
    // On first sight there is no earlier position to compare with, so dt is 0 and the body counts
    // as still instead of having leapt to where it stands.
    float dt = track.lastSeen >= 0 ? static_cast<float>(now - track.lastSeen) : 0.0f;
    Vec3 moved = at - track.lastPosition;
    // Only movement along the ground counts, so falling does not look like running.
    moved.y = 0;
    // A paused clock gives a speed of 0 instead of a division by zero. Moving 0.3 in 0.1 seconds
    // gives 3, unless the animator has a positive Speed of its own, which wins.
    s.speed = dt > 1e-5f ? length(moved) / dt : 0.0f;
    if (auto* anim = body.getComponentInParent<Animator>()) {
        if (anim->getFloat("Speed") > 0) s.speed = anim->getFloat("Speed");
        if (auto* player = body.getComponentInParent<PlayerController>())
            s.grounded = player->isGrounded();
        readAnimator(*anim, track, now);
    }
    s.dead = isDead(body);
    s.sinceHit = static_cast<float>(now - track.lastHit);
    s.sinceAttack = static_cast<float>(now - track.lastAttack);
    s.sinceFold = static_cast<float>(now - track.lastFold);
    // Stored last, since the speed above needs the previous frame's values.
    track.lastPosition = at;
    track.lastSeen = now;
    return s;
}

// `pose` is a scratch buffer that the caller shares between models. model.meshes must run parallel
// to the model's pieces, as both are indexed together.
void addModel(const LoadedModel& model, const MeshRenderer& mesh, const Mat4& world,
              BodyTracks& tracks, double now, std::vector<Mat4>& pose, render::DrawList& out) {
    const render::ModelClip* clip = nullptr;
    float clipTime = 0;
    bool loop = true;
    if (!model.data.clips.empty()) {
        BodyTrack& track = tracks[&mesh];
        std::string_view name = bodyClip(observe(mesh, track, now));
        // A model lacking the wanted clip falls back to idle; if it lacks that too, `clip` stays
        // null and the pose is sampled without one.
        if (!model.data.clip(name)) name = "idle";
        // The clip's clock restarts only when the name changes, so a clip chosen again keeps
        // running: started at 12.0, it is sampled at 0.5 when the time is 12.5.
        if (track.clip != name) {
            track.clip = std::string(name);
            track.clipStart = now;
        }
        clip = model.data.clip(name);
        clipTime = static_cast<float>(now - track.clipStart);
        loop = clipLoops(name);
    }
    render::samplePose(model.data, clip, clipTime, loop, pose);
    const render::Rgba tint = toRender(mesh.color);
    for (std::size_t i = 0; i < model.data.pieces.size(); ++i) {
        const render::ModelPiece& piece = model.data.pieces[i];
        render::DrawItem item;
        item.mesh = model.meshes[i];
        // A piece with a negative node belongs to no joint and takes the model's own placement.
        item.world = piece.node >= 0 ? world * pose[static_cast<std::size_t>(piece.node)] : world;
        item.colour = tint;
        item.translucent = piece.translucent;
        out.add(item);
    }
}

// An effect: the particles of the object's particle system in the effect's look, or else the
// effect's own burst, from when it first showed.
void addEffect(render::EffectStyle style, const MeshRenderer& mesh, BodyTracks& tracks, double now,
               render::DrawList& out) {
    const Transform& t = mesh.transform();
    Vec3 size = scale(t.lossyScale(), mesh.size);
    // The largest axis by magnitude, so a mirrored object with negative scale still gets a
    // positive size.
    float across = std::max(std::fabs(size.x), std::max(std::fabs(size.y), std::fabs(size.z)));
    Vec3 origin = t.transformPoint(mesh.offset);
    render::Rgba tint = toRender(mesh.color);
    BodyTrack& track = tracks[&mesh];
    if (track.firstSeen < 0) track.firstSeen = now;
    // Keeps the track from being forgotten by the clean-up in collectScene, which would start the
    // burst over.
    track.lastSeen = now;
    if (auto* system = mesh.getComponent<ParticleSystem>()) {
        // A lifetime that is not positive counts as 1, to avoid dividing by zero. A particle aged
        // 0.5 of a lifetime of 2 is styled at 0.25.
        float lifetime = system->lifetime > 0 ? system->lifetime : 1;
        for (const Particle& p : system->particles())
            out.billboards.push_back(
                render::styledParticle(style, p.position, p.age / lifetime, across * 0.25f, tint));
        return;
    }
    render::effectBillboards(style, static_cast<float>(now - track.firstSeen), origin, across, tint,
                             out.billboards);
}

void setAtmosphere(World& world, render::FrameDesc& frame) {
    frame.atmosphere = render::Atmosphere{};
    auto looks = world.componentsOf<Atmosphere>();
    if (looks.empty()) {
        // The ambient values are put back explicitly because the frame may still hold those of an
        // earlier atmosphere.
        frame.light.ambient = render::DirectionalLight{}.ambient;
        frame.light.groundAmbient.reset();
        return;
    }
    // Only the first listed atmosphere counts.
    const Atmosphere& a = *looks[0];
    frame.atmosphere.sky = render::Atmosphere::Gradient{
        toRender(a.skyZenith), toRender(a.skyHorizon), toRender(a.skyGround)};
    // Fog takes the horizon's colour, so distant shapes fade into the sky behind them.
    frame.atmosphere.fogColour = toRender(a.skyHorizon);
    frame.atmosphere.fogStart = a.fogStart;
    frame.atmosphere.fogEnd = a.fogEnd;
    frame.atmosphere.shadows = a.shadows;
    frame.atmosphere.shadowRange = a.shadowRange > 1 ? a.shadowRange : 1;
    frame.light.ambient = toRender(a.ambientSky);
    frame.light.groundAmbient = toRender(a.ambientGround);
}

} // namespace

SceneSummary collectScene(World& world, TextureCache& textures, render::DrawList& out,
                          render::FrameDesc& frame) {
    // Tracks that last for one call make every body newly seen: movement gives no speed, and clips
    // and bursts stay at their start.
    BodyTracks tracks;
    return collectScene(world, textures, nullptr, tracks, out, frame);
}

SceneSummary collectScene(World& world, TextureCache& textures, ModelCache* models,
                          BodyTracks& tracks, render::DrawList& out, render::FrameDesc& frame) {
    out.clear();
    const double now = world.time().time();
    std::vector<Mat4> pose;
    // The world keeps the switched-on renderers, cameras and lights of active objects listed.
    for (const MeshRenderer* mesh : world.componentsOf<MeshRenderer>()) {
        if (!mesh->effect.empty()) {
            // An effect name that is not recognised falls through, and the renderer is drawn as
            // its model or shape.
            if (auto style = render::effectStyleFromName(mesh->effect)) {
                addEffect(*style, *mesh, tracks, now, out);
                continue;
            }
        }
        const Transform& t = mesh->transform();
        // Both forms apply the mesh size before the offset, so the size does not stretch the
        // offset but the object's scale does: offset 1 at scale 2 moves the mesh by 2. Without an
        // offset a single matrix gives the same result.
        Mat4 placed = mesh->offset == Vec3{}
                          ? trs(t.position(), t.rotation(), scale(t.lossyScale(), mesh->size))
                          : trs(t.position(), t.rotation(), t.lossyScale()) *
                                translation(mesh->offset) * scaling(mesh->size);
        const LoadedModel* model =
            models && !mesh->model.empty() ? models->model(mesh->model) : nullptr;
        if (model)
            addModel(*model, *mesh, placed, tracks, now, pose, out);
        else
            addShape(textures, *mesh, placed, out);
    }
    // Bodies gone from the world are forgotten.
    std::erase_if(tracks, [now](const auto& entry) { return entry.second.lastSeen < now - 1.0; });
    auto cameras = world.componentsOf<Camera>();
    auto lights = world.componentsOf<Light>();

    SceneSummary summary;
    Camera* camera = Camera::main(world);
    // A main camera that is switched off gives way to the first listed one.
    if (camera && !camera->isActiveAndEnabled()) camera = nullptr;
    if (!camera && !cameras.empty()) camera = cameras[0];
    if (camera) {
        const Transform& t = camera->transform();
        frame.camera.position = t.position();
        frame.camera.rotation = t.rotation();
        frame.camera.fovYDegrees = camera->fieldOfView;
        frame.camera.nearPlane = camera->nearClipPlane;
        frame.camera.farPlane = camera->farClipPlane;
        frame.sky = toRender(camera->backgroundColor);
        frame.scene = &out;
        summary.hasCamera = true;
    } else {
        frame.sky = {0, 0, 0, 1};
        // Without a camera the scene is left out and the frame is plain black.
        frame.scene = nullptr;
    }
    if (const Light* light = lights.empty() ? nullptr : lights[0]) {
        frame.light.direction = light->transform().forward();
        frame.light.colour = toRender(light->color);
        frame.light.intensity = light->intensity;
        summary.hasLight = true;
    } else {
        // No light in the scene: shapes still read, lit softly from above the camera.
        frame.light = render::DirectionalLight{};
    }
    // Must follow the light, because the branch without one replaces all of frame.light and would
    // wipe the ambient colours set here.
    setAtmosphere(world, frame);
    return summary;
}

} // namespace gs
