#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/render/VectorShape.h"

namespace engine {

// A named drawing made of shapes, drawn in list order (later shapes over earlier ones).
class VectorSprite {
public:
    VectorSprite() = default;
    explicit VectorSprite(std::string name, std::vector<VectorShape> shapes = {});

    const std::string& Name() const { return _name; }
    const std::vector<VectorShape>& Shapes() const { return _shapes; }
    VectorSprite& Add(VectorShape shape);
    const VectorShape* FindShape(std::string_view name) const;
    // The area the shapes cover (outlines included); nullopt for a sprite without shapes.
    std::optional<Rect> Bounds() const;

private:
    std::string _name;
    std::vector<VectorShape> _shapes;
};

} // namespace engine
