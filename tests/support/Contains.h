#pragma once

#include <string>

// Whether a log or message text holds the part a test looks for.
inline bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}
