#pragma once

#include <optional>
#include <string>

#include "engine/render/RenderTypes.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

enum class VerticalAlign { Top, Middle, Bottom };

// Text in its rectangle, in the game's font: the label's markup (TextMarkup) laid out with the layout
// metrics, wrapped at the rectangle's width unless told not to, aligned inside the rectangle (text that
// does not fit runs over its edges; centred unless told otherwise). The text is drawn into a texture at the
// screen's pixel scale, made again only when the text, its settings or the scale change; the colour's alpha
// fades it without that. The backend a label drew with must outlive the label.
class Label : public Graphic {
public:
    ~Label() override;

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    float FontSize() const { return _settings.fontSize; }
    void SetFontSize(float size) { _settings.fontSize = size; }
    bool Bold() const { return _settings.bold; }
    void SetBold(bool bold) { _settings.bold = bold; }
    TextAlign Align() const { return _settings.align; }
    void SetAlign(TextAlign align) { _settings.align = align; }
    VerticalAlign VerticalAlignment() const { return _verticalAlign; }
    void SetVerticalAlignment(VerticalAlign align) { _verticalAlign = align; }
    float LineSpacing() const { return _settings.lineSpacing; }
    void SetLineSpacing(float spacing) { _settings.lineSpacing = spacing; }
    bool RichText() const { return _richText; }
    void SetRichText(bool rich) { _richText = rich; }
    bool Wrap() const { return _wrap; }
    void SetWrap(bool wrap) { _wrap = wrap; }
    const TextOutline& Outline() const { return _outline; }
    void SetOutline(TextOutline outline) { _outline = outline; }

    // The text laid out for the rectangle as it is now.
    const TextLayout& Layout() const;
    // The size the text takes without wrapping.
    Vec2 PreferredSize() const;
    // The top left corner of the laid-out text in the object's own space.
    Vec2 BlockTopLeft() const;

    void BuildGeometry(GeometryBuilder& builder, const RenderView& view) const override;

private:
    struct LayoutKey {
        std::string text;
        TextLayoutSettings settings;
        bool richText = true;
        const FontMetrics* metrics = nullptr;

        bool operator==(const LayoutKey& other) const;
    };
    struct TextureKey {
        std::uint64_t layoutVersion = 0;
        float pixelsPerUnit = 0;
        TextOutline outline;
        RenderBackend* backend = nullptr;

        bool operator==(const TextureKey& other) const;
    };

    TextLayoutSettings CurrentSettings(float wrapWidth) const;
    void RefreshTexture(RenderBackend& backend, float pixelsPerUnit) const;
    void ReleaseTexture() const;

    std::string _text;
    TextLayoutSettings _settings{.align = TextAlign::Center};
    VerticalAlign _verticalAlign = VerticalAlign::Middle;
    bool _richText = true;
    bool _wrap = true;
    TextOutline _outline;

    // Caches filled while drawing.
    mutable std::optional<LayoutKey> _layoutKey;
    mutable TextLayout _layout;
    mutable std::uint64_t _layoutVersion = 0;
    mutable std::optional<TextureKey> _textureKey;
    mutable TextureId _texture = NoTexture;
    mutable Vec2 _textureSize;
    mutable Vec2 _textureBlockOrigin;
};

} // namespace engine
