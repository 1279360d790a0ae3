#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

constexpr float SingularEpsilon = 1e-9f;

Vec2 Lerp(Vec2 a, Vec2 b, Vec2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

Vec2 Times(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

} // namespace

void RectTransform::Awake() {
    Apply();
}

Vec2 RectTransform::AnchoredPosition() {
    TakeBackOutsideMove();
    return _anchoredPosition;
}

void RectTransform::SetAnchorMin(Vec2 anchor) {
    SetAnchors(anchor, _anchorMax);
}

void RectTransform::SetAnchorMax(Vec2 anchor) {
    SetAnchors(_anchorMin, anchor);
}

void RectTransform::SetAnchors(Vec2 anchorMin, Vec2 anchorMax) {
    TakeBackOutsideMove();
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    Apply();
}

void RectTransform::SetPivot(Vec2 pivot) {
    TakeBackOutsideMove();
    _pivot = pivot;
    Apply();
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
    TakeBackOutsideMove();
    _sizeDelta = sizeDelta;
    Apply();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    TakeBackOutsideMove();
    _anchoredPosition = position;
    Apply();
}

void RectTransform::Place(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta) {
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    _pivot = pivot;
    _anchoredPosition = anchoredPosition;
    _sizeDelta = sizeDelta;
    // Nothing of the old placement is kept, an outside move included.
    _written = false;
    Apply();
}

void RectTransform::Stretch(Vec2 insetMin, Vec2 insetMax) {
    // With the pivot in the middle, the centre moves by half the difference of the insets.
    Place({0, 0}, {1, 1}, {0.5f, 0.5f}, (insetMin - insetMax) * 0.5f, -(insetMin + insetMax));
}

const RectTransform* RectTransform::ParentRectTransform() const {
    const GameObject* parent = GetGameObject().Parent();
    return parent != nullptr ? parent->GetCachedComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRect() const {
    const RectTransform* parent = ParentRectTransform();
    return parent != nullptr ? parent->LocalRect() : Rect{};
}

Vec2 RectTransform::Size() const {
    return SizeWithin(ParentRect());
}

Vec2 RectTransform::SizeWithin(const Rect& parentRect) const {
    return Times(_anchorMax - _anchorMin, parentRect.max - parentRect.min) + _sizeDelta;
}

void RectTransform::SetSize(Vec2 size) {
    Rect parent = ParentRect();
    SetSizeDelta(size - Times(_anchorMax - _anchorMin, parent.max - parent.min));
}

Rect RectTransform::LocalRect() const {
    return LocalRectWithin(ParentRect());
}

Rect RectTransform::LocalRectWithin(const Rect& parentRect) const {
    Vec2 size = SizeWithin(parentRect);
    return {-Times(_pivot, size), Times(Vec2{1, 1} - _pivot, size)};
}

Vec2 RectTransform::AnchorReference(const Rect& parentRect) const {
    Vec2 anchorLow = Lerp(parentRect.min, parentRect.max, _anchorMin);
    Vec2 anchorHigh = Lerp(parentRect.min, parentRect.max, _anchorMax);
    // The stretched part of the rectangle spans the two anchor points; its pivot point is the reference.
    return Lerp(anchorLow, anchorHigh, _pivot);
}

Vec2 RectTransform::WorldCenter() const {
    Rect local = LocalRect();
    return GetTransform().TransformPoint((local.min + local.max) * 0.5f).XY();
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    Affine2 toWorld = GetTransform().LocalToWorld();
    if (std::fabs(toWorld.a * toWorld.d - toWorld.b * toWorld.c) < SingularEpsilon) {
        return false;
    }
    Vec2 local = toWorld.Inverse().Apply(world);
    Rect rect = LocalRect();
    return local.x >= rect.min.x && local.x <= rect.max.x && local.y >= rect.min.y && local.y <= rect.max.y;
}

void RectTransform::SetAsLastSibling() {
    GameObject& object = GetGameObject();
    GameObject* parent = object.Parent();
    if (parent == nullptr || parent->Children().back() == &object) {
        return;
    }
    // Re-parenting appends to the children. Under an inactive parent the object would come alive while it
    // is a root, so it is switched off for the move; it is inactive in the hierarchy either way.
    const bool activeSelf = object.ActiveSelf();
    if (!parent->ActiveInHierarchy()) {
        object.SetActive(false);
    }
    object.SetParent(nullptr, false);
    object.SetParent(parent, false);
    object.SetActive(activeSelf);
}

void RectTransform::TakeBackOutsideMove() {
    if (!_written) {
        return;
    }
    Vec2 local = GetTransform().LocalPosition().XY();
    if (local != _writtenPosition) {
        _anchoredPosition += local - _writtenPosition;
        _writtenPosition = local;
    }
}

void RectTransform::Apply() {
    ApplyWithin(ParentRect());
}

void RectTransform::ApplyWithin(const Rect& parentRect) {
    TakeBackOutsideMove();
    Transform& transform = GetTransform();
    Vec2 local = AnchorReference(parentRect) + _anchoredPosition;
    transform.SetLocalPosition({local.x, local.y, transform.LocalPosition().z});
    // Read back what the transform kept (it refuses non-finite values).
    _writtenPosition = transform.LocalPosition().XY();
    _written = true;
}

} // namespace engine
