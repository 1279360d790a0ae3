/*
 * Checks which sprite a button shows on its image in the normal, pressed and disabled states, and
 * what it falls back to when a state has none. Pointer states change when a frame handles the
 * input, so those checks follow RunFrames; SetInteractable and SetStateSprites show at once.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/VectorSprite.h"
#include "engine/ui/Button.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

// The dots differ only in name. The tests compare shared pointers, so a match means the very same
// sprite object and not one that looks alike.
std::shared_ptr<const engine::VectorSprite> Dot(const std::string& name) {
    return std::make_shared<engine::VectorSprite>(
        name, std::vector{engine::VectorShape::Circle("dot", {0, 0}, 10, engine::Color{1, 1, 1, 1})});
}

class ButtonSpritesTest : public UiFixture {};

} // namespace

TEST_F(ButtonSpritesTest, TheTargetImageShowsTheSpriteOfTheButtonsState) {
    engine::Image* image = Box("Btn", canvas, {}, {200, 80});
    auto* button = image->GetGameObject().AddComponent<engine::Button>();
    const auto normal = Dot("Normal");
    const auto pressed = Dot("Pressed");
    const auto disabled = Dot("Disabled");
    button->SetStateSprites({.normal = normal, .pressed = pressed, .disabled = disabled});
    EXPECT_EQ(image->Sprite(), normal);

    Press({0, 0});
    RunFrames(1);
    EXPECT_EQ(image->Sprite(), pressed);
    Release({0, 0});
    RunFrames(1);
    EXPECT_EQ(image->Sprite(), normal);

    button->SetInteractable(false);
    EXPECT_EQ(image->Sprite(), disabled);
    EXPECT_EQ(image->StateTint(), engine::Button::DisabledTint) << "the tint still shows the state";
    button->SetInteractable(true);
    EXPECT_EQ(image->Sprite(), normal);
}

// The order matters: with no state sprites set, disabling must leave the image's own sprite in
// place. The sprites then arrive while the button is already disabled, and the null disabled entry
// falls back to the normal one.
TEST_F(ButtonSpritesTest, AStateWithoutItsOwnSpriteShowsTheNormalOneAndNoSpritesLeaveTheImageAlone) {
    engine::Image* image = Box("Btn", canvas, {}, {200, 80});
    auto* button = image->GetGameObject().AddComponent<engine::Button>();
    const auto own = Dot("ImagesOwn");
    image->SetSprite(own);
    button->SetInteractable(false);
    EXPECT_EQ(image->Sprite(), own);

    const auto normal = Dot("Normal");
    button->SetStateSprites({.normal = normal, .pressed = nullptr, .disabled = nullptr});
    EXPECT_EQ(image->Sprite(), normal);
}
