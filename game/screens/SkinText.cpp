/*
 * Reads a glyph outline from template JSON and puts the current theme's face, outline and colour
 * on the object's label.
 */
#include "game/screens/SkinText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"

FontMaterial engine::FieldCodec<FontMaterial>::Compile(const AssetJson& value, const FieldContext& context) {
    if (!value.is_object()) {
        context.Fail("expected an object with OutlineColor and OutlineWidth");
    }
    // Starts from the default outline, so an object with only an OutlineWidth of 4 keeps the
    // default colour.
    FontMaterial material;
    if (value.contains("OutlineColor")) {
        material.Outline.color = FieldCodec<Color>::Compile(value["OutlineColor"], context);
    }
    if (value.contains("OutlineWidth")) {
        material.Outline.width = FieldCodec<float>::Compile(value["OutlineWidth"], context);
    }
    return material;
}

void SkinText::ChangeSkin() {
    auto* label = GetGameObject().GetComponent<engine::Label>();
    if (label == nullptr) {
        return;
    }
    // All three properties are set on each switch, so nothing of the other theme stays on the
    // label.
    const bool first = IsFirstTheme();
    label->SetBold((first ? FontAsset1 : FontAsset2) == FontFace::Bold);
    label->SetOutline((first ? FontMaterial1 : FontMaterial2).Outline);
    label->SetColor(first ? FontColor1 : FontColor2);
}
