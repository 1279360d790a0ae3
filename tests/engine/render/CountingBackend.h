/*
 * Each override updates its counter and then forwards to the recording base class, so the recorded
 * calls stay complete.
 */
#pragma once

#include <utility>
#include <vector>

#include "tests/engine/render/RecordingBackend.h"

// Also counts the textures made and freed, and picks out the textured draws (text).
class CountingBackend : public RecordingBackend {
public:
    using RecordingBackend::RecordingBackend;

    engine::TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) override {
        ++created;
        lastSize = {width, height};
        return RecordingBackend::CreateTexture(width, height, rgba);
    }
    void DestroyTexture(engine::TextureId texture) override {
        ++destroyed;
        RecordingBackend::DestroyTexture(texture);
    }

    // Returns copies in the order drawn, so the result stays valid when more calls are recorded
    // later.
    std::vector<Call> TexturedCalls() const {
        std::vector<Call> found;
        for (const Call& call : calls) {
            if (call.texture != engine::NoTexture) {
                found.push_back(call);
            }
        }
        return found;
    }

    int created = 0;
    int destroyed = 0;
    // Holds the size of the latest texture only; each creation overwrites it.
    std::pair<int, int> lastSize;
};
