#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "engine/render/RenderTypes.h"

namespace engine {

// The rectangle of an interface node, laid out against its parent's rectangle. Anchors are fractions of the
// parent rectangle (0,0 its bottom left, 1,1 its top right); the pivot is the point of this rectangle that
// sits at the anchor reference point plus AnchoredPosition, and the object's local origin is at the pivot,
// so rotation and scale turn around it. With both anchors equal the size is SizeDelta; with anchors apart
// the rectangle stretches with the parent and SizeDelta is added to the stretched size.
//
// The object's transform stays the one pose the rest of the engine sees: the rectangle writes the local
// position it derives, and a local position moved by anyone else (a move tween) is taken back as a change
// of AnchoredPosition at the next layout, so tweens and layout never fight.
class RectTransform : public Component {
public:
    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    Vec2 SizeDelta() const { return _sizeDelta; }
    Vec2 AnchoredPosition();

    void SetAnchorMin(Vec2 anchor);
    void SetAnchorMax(Vec2 anchor);
    void SetAnchors(Vec2 anchorMin, Vec2 anchorMax);
    void SetPivot(Vec2 pivot);
    void SetSizeDelta(Vec2 sizeDelta);
    void SetAnchoredPosition(Vec2 position);
    // The whole placement at once: anchors, pivot, position and size delta.
    void Place(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta);
    // Fills the parent, inset by the given margins (left, bottom) and (right, top).
    void Stretch(Vec2 insetMin = {}, Vec2 insetMax = {});

    // The size the rectangle has now, in its parent's units; SetSize changes SizeDelta to reach it.
    Vec2 Size() const;
    void SetSize(Vec2 size);
    // The rectangle in the object's own space (the pivot at the origin).
    Rect LocalRect() const;
    // The parent rectangle, in the parent's own space; a zero rectangle when the parent has none.
    Rect ParentRect() const;
    // The centre of the rectangle in world units (design units under an overlay canvas).
    Vec2 WorldCenter() const;
    // Whether a world point lies inside the rectangle as drawn (rotation and scale included); a rectangle
    // scaled to nothing contains no point.
    bool ContainsWorldPoint(Vec2 world) const;

    // Writes the derived local position into the transform, first taking back any outside move.
    void Apply();
    // Apply and LocalRect for a walk down the hierarchy that knows the parent rectangle already (what
    // ParentRect gives), so that it does not walk back up for it at every node.
    void ApplyWithin(const Rect& parentRect);
    Rect LocalRectWithin(const Rect& parentRect) const;
    // Moves the object after its siblings, so that it draws (and takes input) in front of them. Its
    // active state and callbacks are untouched.
    void SetAsLastSibling();

    void Awake() override;

private:
    // The parent's rectangle, null when it has none.
    const RectTransform* ParentRectTransform() const;
    Vec2 SizeWithin(const Rect& parentRect) const;
    // Where the anchors put the pivot in the parent's space, before AnchoredPosition.
    Vec2 AnchorReference(const Rect& parentRect) const;
    void TakeBackOutsideMove();

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _sizeDelta{100, 100};
    Vec2 _anchoredPosition;
    // The local position last written, to tell an outside move from our own.
    Vec2 _writtenPosition;
    bool _written = false;
};

} // namespace engine
