/*
 * Draws text in the world as one textured quad and keeps the texture between frames. BuildGeometry
 * calls RefreshTexture, which compares a key of the current settings with the one stored at the
 * last drawing; on a difference it releases the old texture, lays out the text again and uploads a
 * new image. The cached values are mutable because drawing is const. The key also holds the
 * backend that made the texture, since that one has to destroy it.
 */
#include "engine/render/WorldText.h"

#include <array>

#include "engine/render/GeometryBuilder.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/TextMarkup.h"

namespace engine {

// Leaves out the text colour's alpha, which the quad applies, so a fade from 1 to 0.5 still
// matches the stored key.
bool WorldText::DrawnKey::operator==(const DrawnKey& other) const {
    return text == other.text && fontSize == other.fontSize && bold == other.bold &&
           color.r == other.color.r && color.g == other.color.g && color.b == other.color.b &&
           outline.color == other.outline.color && outline.width == other.outline.width &&
           pixelsPerUnit == other.pixelsPerUnit && backend == other.backend;
}

WorldText::~WorldText() {
    ReleaseTexture();
}

TextLayout WorldText::BuildLayout() const {
    // The alpha stays out of the drawn text, so fades need no new texture.
    const TextLayoutSettings settings{
        .fontSize = _fontSize, .bold = _bold, .color = {_color.r, _color.g, _color.b, 1}, .align = _align};
    return TextLayout::Build(TextMarkup::Parse(_text), settings, FontLibrary::LayoutMetrics());
}

// Parses and lays out the text on each call, whereas drawing reuses _drawnSize.
Vec2 WorldText::Size() const {
    return BuildLayout().Size();
}

Vec2 WorldText::BlockTopLeft() const {
    return TopLeftOf(Size());
}

Vec2 WorldText::TopLeftOf(Vec2 size) const {
    // y points up here, so the top lies half the height above the origin: a 100 by 40 block starts
    // at (-50, 20) when centred and at (-100, 20) when right-aligned.
    const float x = _align == TextAlign::Left ? 0 : _align == TextAlign::Right ? -size.x : -size.x * 0.5f;
    return {x, size.y * 0.5f};
}

void WorldText::ReleaseTexture() const {
    if (_texture != NoTexture && _drawnKey && _drawnKey->backend != nullptr) {
        _drawnKey->backend->DestroyTexture(_texture);
    }
    _texture = NoTexture;
    _drawnKey.reset();
}

void WorldText::RefreshTexture(const RenderView& view) const {
    DrawnKey key{_text, _fontSize, _bold, _color, _outline, view.pixelsPerUnit, view.backend};
    if (_drawnKey && *_drawnKey == key) {
        return;
    }
    // Has to come before the new key is stored, because it destroys the old texture through the
    // old key's backend.
    ReleaseTexture();
    // Stored before rasterizing, so a text that yields no image is not tried again each frame
    // while the key stays the same.
    _drawnKey = std::move(key);
    const TextLayout layout = BuildLayout();
    _drawnSize = layout.Size();
    std::optional<TextImage> image = FontLibrary::Shared().Rasterize(layout, view.pixelsPerUnit, _outline);
    if (!image) {
        return;
    }
    _texture = view.backend->CreateTexture(image->image.Width(), image->image.Height(), image->image.Bytes());
    _textureSize = {static_cast<float>(image->image.Width()), static_cast<float>(image->image.Height())};
    _textureBlockOrigin = image->blockOrigin;
}

void WorldText::BuildGeometry(GeometryBuilder& builder, const RenderView& view) const {
    // Guards the backend call and the division by pixelsPerUnit further down; the negated test
    // also rejects NaN.
    if (_color.a <= 0 || _text.empty() || view.backend == nullptr || !(view.pixelsPerUnit > 0)) {
        return;
    }
    RefreshTexture(view);
    if (_texture == NoTexture) {
        return;
    }
    // Image pixels to the object's own space: the block's top left sits at BlockTopLeft.
    const Vec2 topLeft = TopLeftOf(_drawnSize);
    const float unitsPerPixel = 1.0f / view.pixelsPerUnit;
    auto local = [&](Vec2 pixel) {
        // Image y runs down and local y runs up, hence the minus below. At 2 pixels per unit, a
        // pixel 10 right of and 10 below the block origin lands 5 units right of and 5 below
        // topLeft.
        return Vec2{topLeft.x + (pixel.x - _textureBlockOrigin.x) * unitsPerPixel,
                    topLeft.y - (pixel.y - _textureBlockOrigin.y) * unitsPerPixel};
    };
    const Affine2 toScreen = LocalToScreen(view);
    const std::array<Vec2, 4> corners = {
        toScreen.Apply(local({0, 0})), toScreen.Apply(local({_textureSize.x, 0})),
        toScreen.Apply(local(_textureSize)), toScreen.Apply(local({0, _textureSize.y}))};
    builder.SetTexture(_texture);
    // White leaves the texture's own colours unchanged, so only the alpha has an effect.
    builder.TexturedQuad(corners, {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}, {1, 1, 1, _color.a});
    builder.SetTexture(NoTexture);
}

} // namespace engine
