#pragma once

#include <memory>
#include <optional>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

// A component that plays one clip through the installed audio backend, with its own volume, loop flag
// and volume fades. Like a speaker on the object: it falls silent when the object is deactivated or
// destroyed, and it does not play while inactive.
class AudioSource : public Component {
public:
    // Starts the clip whenever the source becomes active and enabled.
    bool PlayOnEnable = false;

    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    // A new clip stops what was playing.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float Volume() const { return _volume; }
    // Clamped to [0, 1]; applies at once to a playing clip.
    void SetVolume(float volume);
    bool Loop() const { return _loop; }
    // Takes effect from the next Play.
    void SetLoop(bool loop) { _loop = loop; }

    // Plays the clip from its start, restarting it if it was playing. Nothing without a clip or while the
    // source is inactive.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    bool IsPaused() const;
    // The backend voice of the last Play (0 before the first or after Stop).
    VoiceId Voice() const { return _voice; }

    // Moves the volume to target over seconds of game time (at once for 0 or less); replaces a running fade.
    // The fade goes on by the clock while the object is inactive.
    void FadeVolume(float target, float seconds);
    void StopFade() { _fade.reset(); }
    bool IsFading() const { return _fade.has_value(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    struct Fade {
        float from;
        float to;
        double duration;
        double startedAt; // game time
    };

    std::shared_ptr<const AudioClip> _clip;
    float _volume = 1.0f;
    bool _loop = false;
    VoiceId _voice = 0;
    std::optional<Fade> _fade;
};

} // namespace engine
