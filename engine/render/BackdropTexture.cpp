/*
 * Keeps the backdrop drawn in an oversized target texture and decides each frame whether that
 * picture can be copied again. Fit comes first and marks the picture invalid when it remakes the
 * texture; Update then compares the new triangles with those last drawn and either sets the copy's
 * offset or calls Redraw; AddCopy last turns size, margin and offset into a quad. Offsets are
 * measured from the last redraw, not from the frame before, so rounding does not add up.
 */
#include "engine/render/BackdropTexture.h"

#include <cmath>
#include <utility>

#include "engine/render/RenderBackend.h"

namespace engine {

namespace {

// Points built from the same shapes under matrices that differ only in their translation agree to this
// many pixels, whatever the float rounding.
constexpr float MoveTolerance = 0.01f;
// Design units a camera shake may move the view before the texture is drawn again.
constexpr float MarginUnits = 24;

bool SameBatch(const GeometryBuilder::Batch& a, const GeometryBuilder::Batch& b) {
    return a.texture == b.texture && a.clip == b.clip && a.firstVertex == b.firstVertex &&
           a.vertexCount == b.vertexCount && a.firstIndex == b.firstIndex && a.indexCount == b.indexCount;
}

bool Near(Vec2 a, Vec2 b) {
    return std::fabs(a.x - b.x) <= MoveTolerance && std::fabs(a.y - b.y) <= MoveTolerance;
}

Vec2 Rounded(Vec2 v) {
    return {std::round(v.x), std::round(v.y)};
}

} // namespace

// The backend is held by reference and used here, so it must outlive this object.
BackdropTexture::~BackdropTexture() {
    if (_texture != NoTexture) {
        _backend.DestroyTexture(_texture);
    }
}

int BackdropTexture::MarginPixels(float pixelsPerUnit) {
    return static_cast<int>(std::ceil(MarginUnits * pixelsPerUnit));
}

// The counts are compared first, which keeps the indexing below within both lists. The first
// vertex proposes the move and every other vertex must confirm it. Two empty builders count as
// unmoved.
std::optional<Vec2> BackdropTexture::MoveBetween(const GeometryBuilder& from, const GeometryBuilder& to) {
    const std::vector<Vertex>& a = from.Vertices();
    const std::vector<Vertex>& b = to.Vertices();
    if (a.size() != b.size() || from.Indices() != to.Indices() ||
        from.Batches().size() != to.Batches().size()) {
        return std::nullopt;
    }
    bool clipped = false;
    for (std::size_t i = 0; i < from.Batches().size(); ++i) {
        if (!SameBatch(from.Batches()[i], to.Batches()[i])) {
            return std::nullopt;
        }
        clipped = clipped || from.Batches()[i].clip.has_value();
    }
    const Vec2 move = a.empty() ? Vec2{} : b[0].position - a[0].position;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].color != b[i].color || a[i].uv != b[i].uv || !Near(a[i].position + move, b[i].position)) {
            return std::nullopt;
        }
    }
    // A clip rectangle stays where it is in the texture.
    if (clipped && !Near(move, {})) {
        return std::nullopt;
    }
    return move;
}

bool BackdropTexture::Update(GeometryBuilder& triangles, Color clearColor) {
    const auto margin = static_cast<float>(_margin);
    std::optional<Vec2> move;
    if (_valid && clearColor == _drawnClear) {
        move = MoveBetween(_drawn, triangles);
    }
    const bool beyondMargin = move && (std::fabs(move->x) > margin || std::fabs(move->y) > margin);
    // A move of 3.4 pixels is first copied at 3; if the next frame brings 3.4 again, the view has
    // come to rest and the texture is redrawn. While the move keeps changing, the rounded copy
    // will do.
    const bool restingOffGrid = move && !Near(*move, Rounded(*move)) && _lastMove && Near(*move, *_lastMove);
    if (!move || beyondMargin || restingOffGrid) {
        _lastMove.reset();
        _copyOffset = {};
        return Redraw(triangles, clearColor);
    }
    _lastMove = move;
    _copyOffset = Rounded(*move);
    return true;
}

bool BackdropTexture::Fit(int screenWidth, int screenHeight, int margin) {
    const int width = screenWidth + 2 * margin;
    const int height = screenHeight + 2 * margin;
    if (_texture != NoTexture && width == _width && height == _height && margin == _margin) {
        return true;
    }
    _margin = margin;
    // Spares the backend a failing request each frame. Only the latest refused size is remembered,
    // so a different size is still tried.
    if (_refusedSize == std::pair(width, height)) {
        return false;
    }
    if (_texture != NoTexture) {
        _backend.DestroyTexture(_texture);
    }
    _valid = false;
    _width = width;
    _height = height;
    _texture = _backend.CreateTargetTexture(width, height);
    if (_texture == NoTexture) {
        _refusedSize = std::pair(width, height);
        return false;
    }
    return true;
}

bool BackdropTexture::Redraw(GeometryBuilder& triangles, Color clearColor) {
    if (!_backend.BeginTarget(_texture, clearColor)) {
        // The next Update then has no picture to compare with and tries to draw again. The
        // triangles have not been swapped away yet, so the caller can still draw them itself.
        _valid = false;
        return false;
    }
    for (const GeometryBuilder::Batch& batch : triangles.Batches()) {
        _backend.DrawTriangles(triangles.BatchVertices(batch), triangles.BatchIndices(batch), batch.texture,
                               batch.clip);
    }
    _backend.EndTarget();
    // Keeps the drawn triangles for later comparisons without copying them. The caller gets the
    // previous set back and must clear the builder before filling it again. The swap has to follow
    // the loop, which still reads the new ones.
    std::swap(_drawn, triangles);
    _drawnClear = clearColor;
    _valid = true;
    return true;
}

// With a screen 800 wide, a margin of 24 and an offset of 3, the quad runs from -21 to 827. At an
// offset of 24 it starts exactly at 0, which is why Update allows no move beyond the margin. The
// frame's texture and clip stay changed afterwards.
void BackdropTexture::AddCopy(GeometryBuilder& frame) const {
    const float left = _copyOffset.x - static_cast<float>(_margin);
    const float top = _copyOffset.y - static_cast<float>(_margin);
    const float right = left + static_cast<float>(_width);
    const float bottom = top + static_cast<float>(_height);
    frame.SetTexture(_texture);
    frame.SetClip(std::nullopt);
    frame.TexturedQuad({Vec2{left, top}, Vec2{right, top}, Vec2{right, bottom}, Vec2{left, bottom}},
                       {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}, {1, 1, 1, 1});
}

} // namespace engine
