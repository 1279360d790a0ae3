#pragma once

#include "engine/core/Component.h"

namespace engine {

enum class ListDirection { Vertical, Horizontal };

struct ListPadding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

// Lines up the active children of its rectangle: a vertical list from the top down, a horizontal one from
// the left, each child keeping its own size, with spacing between them and padding inside the edges.
// CrossAlignment places the children across the list: 0 at the left (or bottom), 0.5 centred, 1 at the
// right (or top). With FitContent the list's own rectangle grows or shrinks along the list to hold them.
// The canvas arranges the list on every layout, so the children's own placement is overwritten.
class ListLayout : public Component {
public:
    ListDirection Direction() const { return _direction; }
    void SetDirection(ListDirection direction) { _direction = direction; }
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    const ListPadding& Padding() const { return _padding; }
    void SetPadding(ListPadding padding) { _padding = padding; }
    float CrossAlignment() const { return _crossAlignment; }
    void SetCrossAlignment(float alignment) { _crossAlignment = alignment; }
    bool FitContent() const { return _fitContent; }
    void SetFitContent(bool fit) { _fitContent = fit; }

    void Arrange();

private:
    ListDirection _direction = ListDirection::Vertical;
    float _spacing = 0;
    ListPadding _padding;
    float _crossAlignment = 0.5f;
    bool _fitContent = false;
};

} // namespace engine
