#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Renderer.h"

namespace engine {

// Both ends included.
struct FloatRange {
    float min = 0;
    float max = 0;
};

struct ParticleSettings {
    float duration = 1;         // seconds of one emission cycle
    bool looping = false;       // start a new cycle at the end of each one
    bool playOnStart = true;    // play on the component's first frame
    float startDelay = 0;       // seconds from Play to the first cycle
    float emissionRate = 0;     // particles per second while playing
    int burstCount = 0;         // particles at the start of every cycle
    FloatRange lifetime{1, 1};  // seconds
    FloatRange speed{100, 100}; // units per second
    FloatRange startSize{20, 20};
    FloatRange sizeOverLife{1, 1}; // size factor at birth and at death
    Color startColor{1, 1, 1, 1};
    Color colorAtBirth{1, 1, 1, 1}; // colour over life multiplies the start colour
    Color colorAtDeath{1, 1, 1, 1};
    Vec2 gravity{0, 0};   // units per second squared
    float direction = 90; // degrees from the object's x axis
    float spread = 360;   // degrees: the full width of the cone of directions
    int maxParticles = 500;
};

// A small particle emitter: bursts and a steady rate, particles that move in the world under gravity and
// change size and colour over their life. It runs on game time (it stops at time scale 0) and draws each
// particle as a round dot. Its draws come from its own random source, seeded from the shared one when the
// component wakes, so a seeded run repeats and the particles never change the game's own draws.
class ParticleSystem : public Renderer {
public:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
        float startSize = 1;
        Color startColor;
    };

    ParticleSettings& Settings() { return _settings; }
    const ParticleSettings& Settings() const { return _settings; }
    // Colour of the particles emitted from now on.
    void SetStartColor(Color color) { _settings.startColor = color; }
    void SetSeed(std::uint64_t seed) { _random.Seed(seed); }

    // Starts a new cycle (with its burst) once the start delay is over; Stop ends emission and, when asked,
    // removes the particles.
    void Play();
    void Stop(bool clear = false);
    // Emits particles now, whether playing or not.
    void Emit(int count);
    void Clear() { _particles.clear(); }

    // Playing or waiting out the start delay.
    bool IsPlaying() const { return _playing; }
    // Playing or with particles left.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }

    // Ages, moves and emits for a step of game time (Update does it every frame).
    void Simulate(float deltaTime);

    void Awake() override;
    void Start() override;
    void Update() override;
    void BuildGeometry(GeometryBuilder& builder, const RenderView& view) const override;

private:
    void AdvanceParticles(float deltaTime);
    void AdvanceEmission(float deltaTime);
    void StartCycle();

    ParticleSettings _settings;
    std::vector<Particle> _particles;
    Random _random;
    bool _playing = false;
    bool _playRequested = false;
    double _delayLeft = 0;
    double _cycleTime = 0;
    long long _emittedByRate = 0;
};

} // namespace engine
