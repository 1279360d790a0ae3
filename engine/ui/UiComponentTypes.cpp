/*
 * Gives the component registry the interface component types, each under a name and with its
 * fields bound to setters. Most fields use a member function directly; those that share a setter
 * or need a conversion go through a small lambda, and some carry a check that yields an error
 * text. The enum name tables are specialised first, and the graphic types get their common fields
 * from one helper.
 */
#include "engine/ui/UiComponentTypes.h"

#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputCover.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/RadialFill.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAlignNames.h"

// This and the two tables below stand ahead of Register because a specialisation must be declared
// before the first use that would instantiate it.
template <> struct engine::EnumNames<engine::VerticalAlign> {
    static constexpr std::pair<std::string_view, VerticalAlign> Values[] = {
        {"Top", VerticalAlign::Top}, {"Middle", VerticalAlign::Middle}, {"Bottom", VerticalAlign::Bottom}};
};
template <> struct engine::EnumNames<engine::ImageType> {
    static constexpr std::pair<std::string_view, ImageType> Values[] = {{"Simple", ImageType::Simple},
                                                                        {"Sliced", ImageType::Sliced}};
};
template <> struct engine::EnumNames<engine::ListDirection> {
    static constexpr std::pair<std::string_view, ListDirection> Values[] = {
        {"Vertical", ListDirection::Vertical}, {"Horizontal", ListDirection::Horizontal}};
};

namespace engine {

namespace {

// The fields every graphic has; a Ref<Graphic> (a button's target) may point at it.
template <typename T> void AddGraphicFields(ComponentTypeBuilder<T>& builder) {
    // The template keyword is required because the builder's type depends on T.
    builder.template Base<Graphic>()
        .Field("Color", &Graphic::SetColor)
        .Field("RaycastTarget", &Graphic::SetRaycastTarget);
}

// The Padding setter below indexes four entries without testing the length itself, so it relies on
// this check.
std::string CheckPadding(const std::vector<float>& padding) {
    return padding.size() == 4 ? "" : "expected four numbers: left, right, top, bottom";
}

std::string CheckPositive(float value) {
    // Zero is refused, and so is NaN, since it compares false.
    return value > 0 ? "" : "expected a number above 0";
}

} // namespace

void UiComponentTypes::Register(ComponentRegistry& registry) {
    registry.Add<RectTransform>("RectTransform")
        .Field("AnchorMin", &RectTransform::SetAnchorMin)
        .Field("AnchorMax", &RectTransform::SetAnchorMax)
        .Field("Pivot", &RectTransform::SetPivot)
        .Field("SizeDelta", &RectTransform::SetSizeDelta)
        .Field("AnchoredPosition", &RectTransform::SetAnchoredPosition);
    registry.Add<Canvas>("Canvas").Field("SortOrder", &Canvas::SetSortOrder);
    registry.Add<CanvasGroup>("CanvasGroup")
        .Field("Alpha", &CanvasGroup::SetAlpha)
        .Field("BlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);

    // The builder is kept in a variable so that the helper can add the shared graphic fields
    // before the type's own.
    auto image = registry.Add<Image>("Image");
    AddGraphicFields(image);
    // SetOutline takes colour and width together, so each outline field passes the image's current
    // value for the other one. Setting the colour therefore keeps the width, and the two can be
    // given in either order.
    image.Field("Sprite", &Image::SetSprite)
        .Field("PreserveAspect", &Image::SetPreserveAspect)
        .Field("Type", &Image::SetType)
        .Field("SliceBorder", &Image::SetSliceBorder)
        .Field("CornerRadius", &Image::SetCornerRadius)
        .Field("OutlineColor", [](Image& i, Color color) { i.SetOutline(color, i.OutlineWidth()); })
        .Field("OutlineWidth", [](Image& i, float width) { i.SetOutline(i.OutlineColor(), width); });

    auto radial = registry.Add<RadialFill>("RadialFill");
    AddGraphicFields(radial);
    radial.Field("FillAmount", &RadialFill::SetFillAmount)
        .Field("Thickness", &RadialFill::SetThickness, CheckPositive);

    auto label = registry.Add<Label>("Label");
    AddGraphicFields(label);
    label.Field("Text", &Label::SetText)
        .Field("FontSize", &Label::SetFontSize, CheckPositive)
        .Field("Bold", &Label::SetBold)
        .Field("Align", &Label::SetAlign)
        .Field("VerticalAlignment", &Label::SetVerticalAlignment)
        .Field("LineSpacing", &Label::SetLineSpacing)
        .Field("RichText", &Label::SetRichText)
        .Field("Wrap", &Label::SetWrap)
        .Field("OutlineColor",
               [](Label& l, Color color) {
                   // Same pairing as for the image, but the label takes both values as one object.
                   l.SetOutline({color, l.Outline().width});
               })
        .Field("OutlineWidth", [](Label& l, float width) {
            l.SetOutline({l.Outline().color, width});
        });

    // Has no fields beyond the shared graphic ones.
    auto cover = registry.Add<InputCover>("InputCover");
    AddGraphicFields(cover);

    // The target is given as a reference to a Graphic, which the lambda turns into what
    // SetTargetGraphic takes by calling Get.
    registry.Add<Button>("Button")
        .Field("Interactable", &Button::SetInteractable)
        .Field("TargetGraphic", [](Button& b, Ref<Graphic> graphic) { b.SetTargetGraphic(graphic.Get()); });

    registry.Add<ListLayout>("ListLayout")
        .Field("Direction", &ListLayout::SetDirection)
        .Field("Spacing", &ListLayout::SetSpacing)
        .Field(
            "Padding",
            [](ListLayout& l, std::vector<float> p) {
                // The order is left, right, top, bottom, as the message in CheckPadding tells
                // template authors.
                l.SetPadding({p[0], p[1], p[2], p[3]});
            },
            CheckPadding)
        .Field("CrossAlignment", &ListLayout::SetCrossAlignment)
        .Field("FitContent", &ListLayout::SetFitContent);
}

} // namespace engine
