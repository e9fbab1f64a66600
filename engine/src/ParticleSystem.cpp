/*
 * Simulates a particle effect and draws each living particle as one textured quad. Loading sizes
 * the particle pool, copies the description's values over the current settings and takes the
 * texture from the shared cache. Once the node has entered, each update emits new particles, then
 * ages and moves the living ones, and can remove the node when emission is over and none are left.
 * Living particles fill the front of the pool, with particleCount_ marking where the free slots
 * begin; update and draw both rely on this.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ParticlePlist.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/TextureCache.h"

namespace engine {
namespace {

constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;
// Emission counts in whole particles; float sums of dt × rate land a hair short of 1.
constexpr float kEmitTolerance = 1e-4f;

// Description files give blend factors as GL's numbers.
constexpr double kPlistBlendOne = 1;
constexpr double kPlistBlendOneMinusSrcAlpha = 0x0303;

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Rounds to the nearest step, so 0.5 gives 127.5 and then 128. Clamping first keeps the result
// within a byte.
uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f));
}

// Each channel falls back on its own, so a description that sets only the red one keeps the other
// three.
Color4F readColor(const ParticlePlist& plist, const std::string& prefix, Color4F fallback) {
    auto channel = [&](const char* name, float current) {
        return static_cast<float>(plist.number((prefix + name).c_str(), current));
    };
    return {channel("Red", fallback.r), channel("Green", fallback.g), channel("Blue", fallback.b),
            channel("Alpha", fallback.a)};
}

void applyPlist(ParticleSystemQuad& system, const ParticlePlist& plist) {
    // The field's present value is the fallback, so a key absent from the description leaves the
    // setting as it was.
    auto set = [&](float& field, const char* key) {
        field = static_cast<float>(plist.number(key, field));
    };
    set(system.duration, "duration");
    set(system.gravity.x, "gravityx");
    set(system.gravity.y, "gravityy");
    set(system.speed, "speed");
    set(system.speedVar, "speedVariance");
    set(system.radialAccel, "radialAcceleration");
    set(system.radialAccelVar, "radialAccelVariance");
    set(system.tangentialAccel, "tangentialAcceleration");
    set(system.tangentialAccelVar, "tangentialAccelVariance");
    set(system.angle, "angle");
    set(system.angleVar, "angleVariance");
    set(system.posVar.x, "sourcePositionVariancex");
    set(system.posVar.y, "sourcePositionVariancey");
    set(system.life, "particleLifespan");
    set(system.lifeVar, "particleLifespanVariance");
    set(system.startSize, "startParticleSize");
    set(system.startSizeVar, "startParticleSizeVariance");
    set(system.endSize, "finishParticleSize");
    set(system.endSizeVar, "finishParticleSizeVariance");
    set(system.startSpin, "rotationStart");
    set(system.startSpinVar, "rotationStartVariance");
    set(system.endSpin, "rotationEnd");
    set(system.endSpinVar, "rotationEndVariance");
    system.startColor = readColor(plist, "startColor", system.startColor);
    system.startColorVar = readColor(plist, "startColorVariance", system.startColorVar);
    system.endColor = readColor(plist, "finishColor", system.endColor);
    system.endColorVar = readColor(plist, "finishColorVariance", system.endColorVar);
    // Only the destination factor is looked at; if it is absent, blending is by alpha.
    system.blendAdditive =
        plist.number("blendFuncDestination", kPlistBlendOneMinusSrcAlpha) == kPlistBlendOne;
    // Must follow the reading of life. With 200 particles and a life of 4 seconds the derived rate
    // is 50 per second; a life of 0 gives rate 0, and nothing is emitted.
    if (plist.has("emissionRate")) {
        set(system.emissionRate, "emissionRate");
    } else {
        // Without a rate the file means "keep the system full".
        system.emissionRate = system.life > 0 ? float(plist.maxParticles) / system.life : 0;
    }
}

}  // namespace

ParticleSystemQuad* ParticleSystemQuad::create(const char* plistFile) {
    auto* system = new ParticleSystemQuad();
    if (system->initWithFile(plistFile)) {
        system->autorelease();
        return system;
    }
    // Drops the creator's reference, which frees the half-loaded system.
    system->release();
    return nullptr;
}

ParticleSystemQuad::ParticleSystemQuad() = default;

ParticleSystemQuad::~ParticleSystemQuad() {
    releaseAndClear(texture_);
}

bool ParticleSystemQuad::initWithTotalParticles(int count) {
    if (count <= 0 || !Node::init())
        return false;
    // All slots are made here; later emission and death only move the particleCount_ border and
    // never resize the pool.
    particles_.assign(static_cast<size_t>(count), Particle{});
    particleCount_ = 0;
    emitCounter_ = 0;
    elapsed_ = 0;
    active_ = true;
    return true;
}

bool ParticleSystemQuad::initWithFile(const char* plistFile) {
    if (!plistFile)
        return false;
    FileUtils& files = FileUtils::shared();
    const std::string path = files.fullPathForFilename(plistFile);
    std::vector<unsigned char> bytes;
    if (path.empty() || !files.readFile(path, bytes)) {
        log("can not load particle file %s: file not found", plistFile);
        return false;
    }
    std::string error;
    const std::optional<ParticlePlist> plist =
        ParticlePlist::parse(bytes.data(), bytes.size(), error);
    if (!plist) {
        log("can not load particle file %s: %s", plistFile, error.c_str());
        return false;
    }
    // The base version on purpose: a subclass's own settings must not replace the file's.
    if (!ParticleSystemQuad::initWithTotalParticles(plist->maxParticles))
        return false;
    // Settings go in before the texture is looked up, so a missing texture fails with the fields
    // already changed; create discards such an object.
    applyPlist(*this, *plist);
    Texture2D* texture =
        TextureCache::sharedTextureCache()->addImage(plist->textureFileName.c_str());
    if (!texture) {
        log("can not load particle file %s: missing texture %s", plistFile,
            plist->textureFileName.c_str());
        return false;
    }
    setTexture(texture);
    return true;
}

void ParticleSystemQuad::setTexture(Texture2D* texture) {
    assignRetained(texture_, texture);
}

// Starts the effect over and drops all living particles at once, whereas stopSystem lets them live
// out their time.
void ParticleSystemQuad::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particleCount_ = 0;
}

void ParticleSystemQuad::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
    // An endless system has a negative duration and no end to jump to, so its elapsed time stays
    // as it is.
    if (duration >= 0)
        elapsed_ = duration;
}

void ParticleSystemQuad::onEnter() {
    Node::onEnter();
    // Entering again after an exit must not leave two updates running.
    unscheduleUpdate();
    scheduleUpdate();
}

float ParticleSystemQuad::random11() {
    // xorshift32: our own sequence, so effects never disturb the game's lrand48 stream.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // The top 24 bits fit a float exactly. They map to -1 up to just below 1: 0 gives -1, 8388608
    // gives 0 and 16777215 gives slightly less than 1.
    return static_cast<float>(seed_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

// The caller must make sure a slot is free, as no bound is checked here. The random draws are
// taken in a fixed order, so adding or moving one changes every later particle of the sequence.
void ParticleSystemQuad::addParticle() {
    Particle& p = particles_[static_cast<size_t>(particleCount_++)];
    p.timeToLive = std::max(0.0f, life + lifeVar * random11());
    // Turns a total change into a rate per second. A lifetime of 0 uses 0 in place of a division
    // by zero, and update drops that particle in the same frame.
    const float perSecond = p.timeToLive > 0 ? 1.0f / p.timeToLive : 0.0f;

    // Positions are kept relative to where the system stood at emission, in its parent's
    // space; moving the system later leaves living particles where they are.
    p.start = position_;
    p.pos = Point(posVar.x * random11(), posVar.y * random11());

    auto varied = [this](Color4F base, Color4F var) {
        return Color4F{clamp01(base.r + var.r * random11()), clamp01(base.g + var.g * random11()),
                       clamp01(base.b + var.b * random11()), clamp01(base.a + var.a * random11())};
    };
    const Color4F from = varied(startColor, startColorVar);
    const Color4F to = varied(endColor, endColorVar);
    p.color = from;
    // A channel going from 1 to 0 over 4 seconds changes by -0.25 per second.
    p.deltaColor = {(to.r - from.r) * perSecond, (to.g - from.g) * perSecond,
                    (to.b - from.b) * perSecond, (to.a - from.a) * perSecond};

    p.size = std::max(0.0f, startSize + startSizeVar * random11());
    // An end size of exactly -1 means the particle keeps its starting size.
    if (endSize == -1) {
        p.deltaSize = 0;
    } else {
        const float finish = std::max(0.0f, endSize + endSizeVar * random11());
        p.deltaSize = (finish - p.size) * perSecond;
    }
    p.rotation = startSpin + startSpinVar * random11();
    const float spinEnd = endSpin + endSpinVar * random11();
    p.deltaRotation = (spinEnd - p.rotation) * perSecond;

    // Degrees run counterclockwise from the x axis, so 90 points straight up, unlike the clockwise
    // rotation of nodes and particles.
    const float direction = (angle + angleVar * random11()) * kRadiansPerDegree;
    // A variance larger than the speed can make this negative, which sends the particle the
    // opposite way.
    const float velocity = speed + speedVar * random11();
    p.dir = Point(std::cos(direction) * velocity, std::sin(direction) * velocity);
    p.radialAccel = radialAccel + radialAccelVar * random11();
    p.tangentialAccel = tangentialAccel + tangentialAccelVar * random11();
}

// Emission comes before movement, so a new particle is already aged and moved by the full dt in
// its first frame. The step must not be negative, or the clamp below would get reversed bounds.
void ParticleSystemQuad::update(float dt) {
    const int total = getTotalParticles();
    if (active_) {
        // Only the part of the frame inside the duration emits, so a burst yields
        // rate × duration particles whatever the frame length.
        float emitTime = dt;
        // With duration 0.1, elapsed 0.09 and dt 0.05, only 0.01 seconds emit. A duration of 0
        // emits nothing and stops in the first update.
        if (duration >= 0)
            emitTime = std::clamp(duration - elapsed_, 0.0f, dt);
        // While the pool is full no emission time is added, so a long full spell does not end in a
        // burst.
        if (emissionRate > 0 && particleCount_ < total) {
            // The fraction carries over between frames: at 50 per second and 60 frames per second
            // the counter reaches 0.83 and emits nothing, then 1.67, which emits one and leaves
            // 0.67.
            emitCounter_ += emitTime * emissionRate;
            while (particleCount_ < total && emitCounter_ >= 1.0f - kEmitTolerance) {
                addParticle();
                emitCounter_ -= 1.0f;
            }
        }
        elapsed_ += dt;
        if (duration >= 0 && elapsed_ >= duration)
            stopSystem();
    }

    for (int i = 0; i < particleCount_;) {
        Particle& p = particles_[static_cast<size_t>(i)];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // Order does not matter to additive or short-lived sprites; the last one fills
            // the gap.
            p = particles_[static_cast<size_t>(--particleCount_)];
            // The index stays put, because the particle just moved into this slot has not been
            // aged yet this frame.
            continue;
        }
        Point radial;
        // At the exact emission point there is no outward direction, so radial and tangential stay
        // zero and only gravity acts.
        const float distance = std::hypot(p.pos.x, p.pos.y);
        if (distance > 0)
            radial = p.pos * (1.0f / distance);
        // The outward direction turned a quarter counterclockwise: (1, 0) becomes (0, 1).
        const Point tangential(-radial.y, radial.x);
        const Point accel = radial * p.radialAccel + tangential * p.tangentialAccel + gravity;
        // Velocity changes first and the new value moves the particle; swapping the two lines
        // would alter the paths.
        p.dir = p.dir + accel * dt;
        p.pos = p.pos + p.dir * dt;
        // Colours may drift slightly outside 0 to 1 here; toByte clamps them when they are drawn.
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    // Reached after stopSystem or the end of the duration, once the last particle has died. An
    // endless system that is never stopped stays in the tree.
    if (!active_ && particleCount_ == 0 && autoRemoveOnFinish && parent_) {
        // Removal releases the parent's reference; the pool keeps this alive until the frame
        // ends, since the scheduler is still inside this call.
        retain();
        autorelease();
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystemQuad::draw(Renderer& renderer) {
    if (particleCount_ == 0)
        return;
    // Particles live in the parent's space; the renderer draws in this node's.
    const AffineTransform parentToNode = nodeToParentTransform().inverted();
    for (int i = 0; i < particleCount_; ++i) {
        const Particle& p = particles_[static_cast<size_t>(i)];
        // For an unscaled, unrotated node with no content size that emitted at (10, 0) and now
        // stands at (30, 0), a particle with zero offset lands at (-20, 0) here, which is still
        // (10, 0) in the parent.
        const Point centre = parentToNode.apply(p.start + p.pos);
        const float half = p.size * 0.5f;
        Point corners[4] = {{-half, -half}, {half, -half}, {-half, half}, {half, half}};
        // Rotation is clockwise degrees, as for nodes.
        const float turn = -p.rotation * kRadiansPerDegree;
        const float cs = std::cos(turn);
        const float sn = std::sin(turn);
        for (Point& corner : corners) {
            corner = Point(centre.x + corner.x * cs - corner.y * sn,
                           centre.y + corner.x * sn + corner.y * cs);
        }
        // Node opacity scales only the alpha: a particle alpha of 128 at opacity 128 gives 128 *
        // 128 / 255, cut to 64.
        const Color4B color{toByte(p.color.r), toByte(p.color.g), toByte(p.color.b),
                            static_cast<uint8_t>(toByte(p.color.a) * opacity_ / 255)};
        renderer.drawQuad(texture_, corners, 0, 0, 1, 1, color,
                          blendAdditive ? QuadBlend::additive : QuadBlend::alpha);
    }
}

}  // namespace engine
