#pragma once

#include <string>
#include <string_view>

namespace engine {

// Text that came from outside (files, arguments) made safe to echo in a message: control characters (C0,
// DEL and C1) and bytes that are not UTF-8 are written as "\xNN" (C1 by its second byte), so a terminal
// never acts on them. Every other character stays as it is.
class PrintableText {
public:
    static std::string Of(std::string_view text);
};

} // namespace engine
