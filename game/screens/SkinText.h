#pragma once

#include "engine/assets/FieldCodec.h"
#include "engine/core/Color.h"
#include "engine/ui/FontLibrary.h"
#include "game/screens/SkinBase.h"

// The game has one font family; a theme picks its face.
enum class FontFace { Regular, Bold };

template <> struct engine::EnumNames<FontFace> {
    static constexpr std::pair<std::string_view, FontFace> Values[] = {{"Regular", FontFace::Regular},
                                                                       {"Bold", FontFace::Bold}};
};

// How a theme's glyphs are finished: the outline drawn around them (width 0: none).
struct FontMaterial {
    engine::TextOutline Outline;
};

// Given in a template as {"OutlineColor": "#rrggbb", "OutlineWidth": 4}; a missing member keeps no outline.
template <> struct engine::FieldCodec<FontMaterial> : engine::PlainFieldCodec<FontMaterial> {
    static FontMaterial Compile(const AssetJson& value, const FieldContext& context);
};

// A label with a face, a glyph finish and a colour per theme.
class SkinText : public SkinBase {
public:
    FontFace FontAsset1 = FontFace::Regular;
    FontMaterial FontMaterial1;
    engine::Color FontColor1{1, 1, 1, 1};
    FontFace FontAsset2 = FontFace::Regular;
    FontMaterial FontMaterial2;
    engine::Color FontColor2{1, 1, 1, 1};

    void ChangeSkin() override;
};
