/*
 * Draws text as one textured quad, through two caches. Layout rebuilds the laid-out text when its
 * key changes and raises a version number; RefreshTexture compares that version, the pixel scale,
 * the outline and the backend, and makes a new texture when one differs. BuildGeometry runs them
 * in that order, places the quad from BlockTopLeft and applies fades and state tint to the quad
 * alone, so neither touches a cache.
 */
#include "engine/ui/Label.h"

#include <array>
#include <cmath>

#include "engine/render/GeometryBuilder.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

bool SameSettings(const TextLayoutSettings& a, const TextLayoutSettings& b) {
    return a.fontSize == b.fontSize && a.bold == b.bold && a.color == b.color && a.wrapWidth == b.wrapWidth &&
           a.align == b.align && a.lineSpacing == b.lineSpacing;
}

} // namespace

bool Label::LayoutKey::operator==(const LayoutKey& other) const {
    return text == other.text && SameSettings(settings, other.settings) && richText == other.richText &&
           metrics == other.metrics;
}

bool Label::TextureKey::operator==(const TextureKey& other) const {
    return layoutVersion == other.layoutVersion && pixelsPerUnit == other.pixelsPerUnit &&
           outline.color == other.outline.color && outline.width == other.outline.width &&
           backend == other.backend;
}

Label::~Label() {
    ReleaseTexture();
}

TextLayoutSettings Label::CurrentSettings(float wrapWidth) const {
    TextLayoutSettings settings = _settings;
    // The alpha stays out of the drawn text, so fades need no new texture.
    settings.color = {GetColor().r, GetColor().g, GetColor().b, 1};
    settings.wrapWidth = wrapWidth;
    return settings;
}

const TextLayout& Label::Layout() const {
    const RectTransform* rect = Rect();
    const float wrapWidth = _wrap && rect != nullptr ? rect->Size().x : 0;
    LayoutKey key{_text, CurrentSettings(wrapWidth), _richText, &FontLibrary::LayoutMetrics()};
    if (!_layoutKey || !(*_layoutKey == key)) {
        _layout = TextLayout::Build(TextMarkup::Parse(_text, _richText), key.settings, *key.metrics);
        _layoutKey = std::move(key);
        ++_layoutVersion;
    }
    return _layout;
}

// Built afresh and not stored, so asking for it leaves the cached layout and its version alone.
Vec2 Label::PreferredSize() const {
    return TextLayout::Build(TextMarkup::Parse(_text, _richText), CurrentSettings(0),
                             FontLibrary::LayoutMetrics())
        .Size();
}

Vec2 Label::BlockTopLeft() const {
    const RectTransform* rect = Rect();
    if (rect == nullptr) {
        return {};
    }
    const engine::Rect r = rect->LocalRect();
    const Vec2 size = Layout().Size();
    const Vec2 centre = (r.min + r.max) * 0.5f;
    float x = _settings.align == TextAlign::Left    ? r.min.x
              : _settings.align == TextAlign::Right ? r.max.x - size.x
                                                    : centre.x - size.x * 0.5f;
    // Y points up, so a centred block's top is half its height above the centre: a 60 x 20 block
    // centred on the origin starts at (-30, 10).
    float y = _verticalAlign == VerticalAlign::Top      ? r.max.y
              : _verticalAlign == VerticalAlign::Bottom ? r.min.y + size.y
                                                        : centre.y + size.y * 0.5f;
    return {x, y};
}

void Label::ReleaseTexture() const {
    // The stored key knows the backend that made the texture, so it may be replaced only after the
    // release.
    if (_texture != NoTexture && _textureKey && _textureKey->backend != nullptr) {
        _textureKey->backend->DestroyTexture(_texture);
    }
    _texture = NoTexture;
    _textureKey.reset();
}

void Label::RefreshTexture(RenderBackend& backend, float pixelsPerUnit) const {
    TextureKey key{_layoutVersion, pixelsPerUnit, _outline, &backend};
    if (_textureKey && *_textureKey == key) {
        return;
    }
    ReleaseTexture();
    // Stored before the text is drawn, so when no image comes back the attempt is not repeated
    // until the key changes.
    _textureKey = key;
    std::optional<TextImage> image = FontLibrary::Shared().Rasterize(_layout, pixelsPerUnit, _outline);
    if (!image) {
        return;
    }
    _texture = backend.CreateTexture(image->image.Width(), image->image.Height(), image->image.Bytes());
    _textureSize = {static_cast<float>(image->image.Width()), static_cast<float>(image->image.Height())};
    _textureBlockOrigin = image->blockOrigin;
}

void Label::BuildGeometry(GeometryBuilder& builder, const RenderView& view) const {
    const Color draw = DrawColor();
    // The negated test also turns away a pixel scale that is NaN.
    if (draw.a <= 0 || _text.empty() || Rect() == nullptr || view.backend == nullptr ||
        !(view.pixelsPerUnit > 0)) {
        return;
    }
    // Called for its effect: RefreshTexture reads the layout and version this brings up to date.
    Layout();
    RefreshTexture(*view.backend, view.pixelsPerUnit);
    if (_texture == NoTexture) {
        return;
    }
    // Image pixels to the object's own space: the block's top left sits at BlockTopLeft.
    const Vec2 topLeft = BlockTopLeft();
    const float unitsPerPixel = 1.0f / view.pixelsPerUnit;
    // Image rows run downwards, hence the minus for y. With top left (-30, 10), block origin (4,
    // 4) and 2 pixels per unit, pixel (0, 0) maps to (-32, 12).
    auto local = [&](Vec2 pixel) {
        return Vec2{topLeft.x + (pixel.x - _textureBlockOrigin.x) * unitsPerPixel,
                    topLeft.y - (pixel.y - _textureBlockOrigin.y) * unitsPerPixel};
    };
    const Affine2 toScreen = LocalToScreen(view);
    std::array<Vec2, 4> corners = {toScreen.Apply(local({0, 0})), toScreen.Apply(local({_textureSize.x, 0})),
                                   toScreen.Apply(local(_textureSize)),
                                   toScreen.Apply(local({0, _textureSize.y}))};
    // Whole pixels keep the glyphs as sharp as they were drawn.
    const Vec2 snap = Vec2{std::round(corners[0].x), std::round(corners[0].y)} - corners[0];
    // One shift for all four corners keeps the quad's size: a first corner at x = 10.3 moves them
    // all by -0.3.
    for (Vec2& corner : corners) {
        corner += snap;
    }
    // The texture already holds the label's own colour; taking red, green and blue from draw would
    // multiply it in twice.
    const Color tint = StateTint();
    builder.SetTexture(_texture);
    builder.TexturedQuad(corners, {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}},
                         {tint.r, tint.g, tint.b, draw.a});
    builder.SetTexture(NoTexture);
}

} // namespace engine
