#pragma once

#include <optional>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/tween/AlphaTarget.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// One line (or a few, at line breaks) of text in the world, in the labels' font and markup: floating
// numbers, names over things. The block is aligned on the object's origin (left edge, centre or right edge
// there) and centred on it vertically; the object's scale and rotation apply. The text is drawn into a
// texture at the screen's pixel scale, made again only when the text, its settings or the scale change; the
// colour's alpha fades it without that. The backend it drew with must outlive it.
class WorldText : public Renderer, public AlphaTarget {
public:
    ~WorldText() override;

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const override { return _color.a; }
    void SetAlpha(float alpha) override { _color.a = alpha; }
    // World units, as a label's size is design units.
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    bool Bold() const { return _bold; }
    void SetBold(bool bold) { _bold = bold; }
    TextAlign Align() const { return _align; }
    void SetAlign(TextAlign align) { _align = align; }
    const TextOutline& Outline() const { return _outline; }
    void SetOutline(TextOutline outline) { _outline = outline; }

    // The laid-out block's size in the object's own units.
    Vec2 Size() const;
    // The block's top left corner in the object's own space.
    Vec2 BlockTopLeft() const;

    void BuildGeometry(GeometryBuilder& builder, const RenderView& view) const override;

private:
    struct DrawnKey {
        std::string text;
        float fontSize = 0;
        bool bold = false;
        Color color;
        TextOutline outline;
        float pixelsPerUnit = 0;
        RenderBackend* backend = nullptr;

        bool operator==(const DrawnKey& other) const;
    };

    TextLayout BuildLayout() const;
    Vec2 TopLeftOf(Vec2 blockSize) const;
    void RefreshTexture(const RenderView& view) const;
    void ReleaseTexture() const;

    std::string _text;
    Color _color{1, 1, 1, 1};
    float _fontSize = 40;
    bool _bold = false;
    TextAlign _align = TextAlign::Center;
    TextOutline _outline;

    // What was drawn last, so an unchanged text keeps its texture.
    mutable std::optional<DrawnKey> _drawnKey;
    mutable TextureId _texture = NoTexture;
    mutable Vec2 _drawnSize;
    mutable Vec2 _textureSize;
    mutable Vec2 _textureBlockOrigin;
};

} // namespace engine
