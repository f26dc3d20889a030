// The data-set fields and bindable operations of the render components, for scenes and templates.
#include "engine/data/Reflect.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteField.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/VisionOverlay.h"

namespace rs {
namespace {

// ReflectEnum is called for its effect; the comma expression then yields true, so that there is a
// constant whose initialiser makes the call at start-up. Constants in one file are initialised
// from top to bottom, so the Material names are in place before SpriteRenderer and
// ParticleEmitter, which both have a material field, are described below. A new Material value
// needs its own pair here to have a name.
const bool kMaterials =
    (ReflectEnum<Material>("Material",
                           {{"Normal", Material::Normal}, {"Flash", Material::Flash}, {"Locked", Material::Locked}}),
     true);

// Each Field ties a name to a pointer to member. The two are independent: renaming the C++ member
// leaves the name in the string as it was, while changing the string changes the name that data
// has to use. The constant itself is not read again in this file; building it is what counts.
const Reflect<AnimatorState> kAnimatorState = Reflect<AnimatorState>("AnimatorState")
                                                  .Field("name", &AnimatorState::name)
                                                  .Field("frames", &AnimatorState::frames)
                                                  .Field("frameTime", &AnimatorState::frameTime)
                                                  .Field("loop", &AnimatorState::loop)
                                                  .Field("next", &AnimatorState::next);
// This describes one entry of a controller's transitions, and like AnimatorState it comes before
// the controller description that lists such entries.
const Reflect<AnimatorTransition> kAnimatorTransition = Reflect<AnimatorTransition>("AnimatorTransition")
                                                            .Field("from", &AnimatorTransition::from)
                                                            .Field("to", &AnimatorTransition::to)
                                                            .Field("trigger", &AnimatorTransition::trigger);
// The registered name differs from the C++ type here: AnimatorController is entered as
// "AnimatorControllerDefinition", because the shorter name goes to AnimatorControllerAsset just
// below. Keep the two apart when following a name from data back to its type.
const Reflect<AnimatorController> kAnimatorControllerDef = Reflect<AnimatorController>("AnimatorControllerDefinition")
                                                               .Field("name", &AnimatorController::name)
                                                               .Field("states", &AnimatorController::states)
                                                               .Field("defaultState", &AnimatorController::defaultState)
                                                               .Field("transitions", &AnimatorController::transitions);

// No field is listed for the asset itself; it names AnimatorController as its base instead. That
// base is described just above, so its fields are already set up when this line runs, and a field
// added there needs no second entry here.
const Reflect<AnimatorControllerAsset> kAnimatorController =
    Reflect<AnimatorControllerAsset>("AnimatorController").Base<AnimatorController>();

// These are the settings that data may give. Anything else the component keeps for itself has no
// entry, so a new public member stays out of reach of scenes and templates until a Field is added
// for it.
const Reflect<SpriteRenderer> kSpriteRenderer = Reflect<SpriteRenderer>("SpriteRenderer")
                                                    .Field("sprite", &SpriteRenderer::sprite)
                                                    .Field("color", &SpriteRenderer::color)
                                                    .Field("flipX", &SpriteRenderer::flipX)
                                                    .Field("flipY", &SpriteRenderer::flipY)
                                                    .Field("sortingLayer", &SpriteRenderer::sortingLayer)
                                                    .Field("sortingOrder", &SpriteRenderer::sortingOrder)
                                                    .Field("material", &SpriteRenderer::material);
// Only settings are listed and no Method, so data can choose the controller, the speed and the
// clock but has no operation of the Animator to bind to.
const Reflect<Animator> kAnimator = Reflect<Animator>("Animator")
                                        .Field("controller", &Animator::controller)
                                        .Field("speed", &Animator::speed)
                                        .Field("unscaledTime", &Animator::unscaledTime);
// RenderSystem clears the whole frame to the main camera's backgroundColor before drawing the
// list. It uses red, green and blue and sets alpha to 255 itself, so an alpha given in data does
// not show.
const Reflect<Camera> kCamera = Reflect<Camera>("Camera")
                                    .Field("orthographicSize", &Camera::orthographicSize)
                                    .Field("backgroundColor", &Camera::backgroundColor);
// The names are matched to members one by one, so swapping two members of the same type, such as
// startWidth and endWidth, would still compile and would quietly swap their meaning in data.
const Reflect<LineRenderer> kLine = Reflect<LineRenderer>("LineRenderer")
                                        .Field("points", &LineRenderer::points)
                                        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
                                        .Field("startWidth", &LineRenderer::startWidth)
                                        .Field("endWidth", &LineRenderer::endWidth)
                                        .Field("color", &LineRenderer::color)
                                        .Field("frames", &LineRenderer::frames)
                                        .Field("frameRate", &LineRenderer::frameRate)
                                        .Field("sortingLayer", &LineRenderer::sortingLayer)
                                        .Field("sortingOrder", &LineRenderer::sortingOrder);
// Clear is entered with Method rather than Field, as an operation that can be bound and not a
// value that can be set. The emitting flag, by contrast, is plain state and is switched by setting
// it.
const Reflect<TrailRenderer> kTrail = Reflect<TrailRenderer>("TrailRenderer")
                                          .Field("time", &TrailRenderer::time)
                                          .Field("widthMultiplier", &TrailRenderer::widthMultiplier)
                                          .Field("startWidth", &TrailRenderer::startWidth)
                                          .Field("endWidth", &TrailRenderer::endWidth)
                                          .Field("startColor", &TrailRenderer::startColor)
                                          .Field("endColor", &TrailRenderer::endColor)
                                          .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
                                          .Field("emitting", &TrailRenderer::emitting)
                                          .Field("maxPoints", &TrailRenderer::maxPoints)
                                          .Field("sortingLayer", &TrailRenderer::sortingLayer)
                                          .Field("sortingOrder", &TrailRenderer::sortingOrder)
                                          .Method("Clear", &TrailRenderer::Clear);
// A default-constructed ParticleBurst has time 0 and count 10, so one that is given only a count
// of 30 goes off at the very start of each cycle. Its time is in seconds, to be read against the
// emitter's duration.
const Reflect<ParticleBurst> kBurst =
    Reflect<ParticleBurst>("ParticleBurst").Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
// Unlike the time of a burst, this time is a share of the particle's life: 0.5 is halfway through,
// whether the particle lives one second or ten. The keys of a list have to be given in rising
// time.
const Reflect<ColorKey> kColorKey =
    Reflect<ColorKey>("ColorKey").Field("time", &ColorKey::time).Field("color", &ColorKey::color);
// The pool, the cycle clock and renderSlot are run-time state and have no entry. Play and Stop
// take no argument while Emit takes a count, so whatever is bound to Emit has to supply a number.
// Clear is not among the operations here, though TrailRenderer offers its own. A maxParticles set
// while the emitter runs takes effect only when the emitter is next enabled or played.
const Reflect<ParticleEmitter> kParticles = Reflect<ParticleEmitter>("ParticleEmitter")
                                                .Field("sprite", &ParticleEmitter::sprite)
                                                .Field("material", &ParticleEmitter::material)
                                                .Field("maxParticles", &ParticleEmitter::maxParticles)
                                                .Field("duration", &ParticleEmitter::duration)
                                                .Field("loop", &ParticleEmitter::loop)
                                                .Field("playOnEnable", &ParticleEmitter::playOnEnable)
                                                .Field("rateOverTime", &ParticleEmitter::rateOverTime)
                                                .Field("bursts", &ParticleEmitter::bursts)
                                                .Field("lifetimeMin", &ParticleEmitter::lifetimeMin)
                                                .Field("lifetimeMax", &ParticleEmitter::lifetimeMax)
                                                .Field("speedMin", &ParticleEmitter::speedMin)
                                                .Field("speedMax", &ParticleEmitter::speedMax)
                                                .Field("startSize", &ParticleEmitter::startSize)
                                                .Field("endSizeScale", &ParticleEmitter::endSizeScale)
                                                .Field("colorOverLife", &ParticleEmitter::colorOverLife)
                                                .Field("spreadAngle", &ParticleEmitter::spreadAngle)
                                                .Field("angle", &ParticleEmitter::angle)
                                                .Field("shapeRadius", &ParticleEmitter::shapeRadius)
                                                .Field("worldSpace", &ParticleEmitter::worldSpace)
                                                .Field("unscaledTime", &ParticleEmitter::unscaledTime)
                                                .Field("sortingLayer", &ParticleEmitter::sortingLayer)
                                                .Field("sortingOrder", &ParticleEmitter::sortingOrder)
                                                .Method("Play", &ParticleEmitter::Play)
                                                .Method("Stop", &ParticleEmitter::Stop)
                                                .Method("Emit", &ParticleEmitter::Emit);
// The picture of the opening is not a setting: RenderSystem makes the gradient texture and hands
// its id to AddTo each frame, so data sets only the size, the darkness and the place in the draw
// order.
const Reflect<VisionOverlay> kVision = Reflect<VisionOverlay>("VisionOverlay")
                                           .Field("radius", &VisionOverlay::radius)
                                           .Field("darkness", &VisionOverlay::darkness)
                                           .Field("sortingLayer", &VisionOverlay::sortingLayer)
                                           .Field("sortingOrder", &VisionOverlay::sortingOrder);

}  // namespace
}  // namespace rs
