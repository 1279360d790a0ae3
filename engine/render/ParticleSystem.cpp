/*
 * Emits, moves and draws particles. Simulate first advances the particles already there and then
 * the emission, so a new particle is first drawn at age 0 where it was emitted. Play and Stop only
 * set the state that AdvanceEmission works from, apart from the burst that opens a cycle. Size and
 * colour over life are not stored but worked out from age in BuildGeometry.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/render/GeometryBuilder.h"

namespace engine {

namespace {

// A cycle of zero length would emit forever within one step.
constexpr double MinDuration = 0.01;
// Keeps rate emission exact when the frame times add up to a whole number of particles.
constexpr double EmissionSlack = 1e-6;

Color LerpColor(Color a, Color b, float t) {
    return {Mathf::Lerp(a.r, b.r, t), Mathf::Lerp(a.g, b.g, t), Mathf::Lerp(a.b, b.b, t),
            Mathf::Lerp(a.a, b.a, t)};
}

} // namespace

void ParticleSystem::Awake() {
    // This replaces a seed given through SetSeed before the component wakes.
    _random.Seed(Random::Shared().NextUInt());
}

void ParticleSystem::Start() {
    // A Play made before the first frame must not be repeated here, or its cycle would restart
    // with a second burst. Stop leaves _playRequested set, so a Play followed by Stop also stays
    // stopped.
    if (_settings.playOnStart && !_playRequested) {
        Play();
    }
}

void ParticleSystem::Update() {
    Simulate(Clock().DeltaTime());
}

void ParticleSystem::Play() {
    _playRequested = true;
    _playing = true;
    _delayLeft = _settings.startDelay;
    // Without a delay the burst comes out inside Play itself, not at the next Update.
    if (!(_delayLeft > 0)) {
        StartCycle();
    }
}

void ParticleSystem::StartCycle() {
    _delayLeft = 0;
    _cycleTime = 0;
    // This count is compared with _cycleTime times the rate, so the two must go back to 0
    // together.
    _emittedByRate = 0;
    Emit(_settings.burstCount);
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    if (clear) {
        Clear();
    }
}

void ParticleSystem::Emit(int count) {
    const Transform& transform = GetTransform();
    const Vec2 origin = transform.Position().XY();
    const float baseAngle = transform.EulerZ() + _settings.direction;
    // Particles over the limit are dropped, not kept for later. A count of 0 or less emits
    // nothing.
    for (int i = 0; i < count && ParticleCount() < _settings.maxParticles; ++i) {
        // On an unrotated object, direction 90 and spread 60 give angles from 60 to 120 degrees.
        float angle =
            (baseAngle + _random.Range(-_settings.spread * 0.5f, _settings.spread * 0.5f)) * Mathf::Deg2Rad;
        float speed = _random.Range(_settings.speed.min, _settings.speed.max);
        Particle particle;
        particle.position = origin;
        particle.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
        particle.lifetime = _random.Range(_settings.lifetime.min, _settings.lifetime.max);
        particle.startSize = _random.Range(_settings.startSize.min, _settings.startSize.max);
        particle.startColor = _settings.startColor;
        _particles.push_back(particle);
    }
}

void ParticleSystem::Simulate(float deltaTime) {
    if (!(deltaTime > 0)) {
        return;
    }
    AdvanceParticles(deltaTime);
    AdvanceEmission(deltaTime);
}

void ParticleSystem::AdvanceParticles(float deltaTime) {
    for (Particle& p : _particles) {
        p.age += deltaTime;
        p.velocity += _settings.gravity * deltaTime;
        p.position += p.velocity * deltaTime;
    }
    // Dead particles go before emission runs, which frees their places under maxParticles.
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::AdvanceEmission(float deltaTime) {
    const double duration = std::max(static_cast<double>(_settings.duration), MinDuration);
    double remaining = deltaTime;
    if (_playing && _delayLeft > 0) {
        if (remaining < _delayLeft) {
            _delayLeft -= remaining;
            return;
        }
        // The rest of the step counts toward the first cycle. The subtraction has to come before
        // StartCycle, which sets _delayLeft to 0.
        remaining -= _delayLeft;
        StartCycle();
    }
    while (_playing && remaining > 0) {
        // A step is cut at the end of the cycle. With duration 1 and _cycleTime 0.9, a step of 0.3
        // spends 0.1 here and, when looping, 0.2 in the next cycle after its burst.
        double step = std::min(remaining, duration - _cycleTime);
        _cycleTime += step;
        remaining -= step;
        // Working from the total keeps fractions from being lost between frames: at rate 10, 0.25
        // s makes 2 due, and 0.35 s makes 3, so one more is emitted.
        auto due = static_cast<long long>(std::floor(_cycleTime * _settings.emissionRate + EmissionSlack));
        if (due > _emittedByRate) {
            Emit(static_cast<int>(due - _emittedByRate));
            _emittedByRate = due;
        }
        if (_cycleTime < duration) {
            break;
        }
        if (_settings.looping) {
            StartCycle();
        } else {
            _playing = false;
        }
    }
}

void ParticleSystem::BuildGeometry(GeometryBuilder& builder, const RenderView& view) const {
    for (const Particle& p : _particles) {
        // A lifetime of 0 counts as the end of life, which avoids dividing by it.
        float life = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
        float size = p.startSize * Mathf::Lerp(_settings.sizeOverLife.min, _settings.sizeOverLife.max, life);
        Color color =
            MultiplyColor(p.startColor, LerpColor(_settings.colorAtBirth, _settings.colorAtDeath, life));
        builder.FillCircle(view.worldToScreen.Apply(p.position), size * 0.5f * view.pixelsPerUnit, color);
    }
}

} // namespace engine
