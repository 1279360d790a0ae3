#pragma once

#include <string>
#include <string_view>

#include "engine/core/Log.h"

// The one line a placeholder writes the first time it is asked for what it does not have yet, so that a
// log shows the call without a line for every frame or tap.
class SeamNotice {
public:
    void Write(std::string_view line) {
        if (!_written) {
            _written = true;
            engine::Log::Info("{}", line);
        }
    }
    bool IsWritten() const { return _written; }

private:
    bool _written = false;
};
