#pragma once

#include <stdexcept>

namespace engine {

// A template, sprite or package that cannot be read. The message names the template (or sprite, or file)
// and, where there is one, the node, component and field.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine
