#pragma once

#include "engine/assets/EnumNames.h"
#include "engine/ui/TextLayout.h"

// The names templates give text alignments, for every component type with text.
template <> struct engine::EnumNames<engine::TextAlign> {
    static constexpr std::pair<std::string_view, TextAlign> Values[] = {
        {"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right}};
};
