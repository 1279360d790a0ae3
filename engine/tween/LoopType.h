#pragma once

namespace engine {

// How a looping tween plays its next round: from the start again, or back and forth.
enum class LoopType { Restart, Yoyo };

} // namespace engine
