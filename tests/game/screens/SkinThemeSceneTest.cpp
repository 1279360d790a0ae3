/*
 * Checks, on the game's own view templates, that a skin switch reaches the skinned elements under
 * the views' parent and that a second switch restores them. The test boots the game, adds one more
 * view by hand, and compares what an element displays with the sprite or colour stored in its own
 * skin component. NotShowing collects the names of those that disagree, so a failure names the
 * elements. MembersByView guards the other side: without it, a view with no skinned element would
 * pass unnoticed.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/screens/EquipmentFixture.h"
#include "game/screens/SkinButton.h"
#include "game/screens/SkinImage.h"
#include "game/screens/SkinManager.h"
#include "game/screens/SkinText.h"
#include "game/screens/SkinTextColorPos.h"
#include "game/screens/UIManager.h"
#include "game/services/ResArchiveManager.h"

namespace {

// The real game's views: a switch must reach every skinned element of the shipped templates.
class SkinThemeSceneTest : public EquipmentFixture {
protected:
    static engine::GameObject& Views() { return *UIManager::Instance()->ContentParentTrans; }

    // Every skinned element under the views that does not show the given theme, by name.
    static std::vector<std::string> NotShowing(int theme) {
        std::vector<SkinBase*> members;
        SkinManager::GetSelfComponent(Views(), members);
        std::vector<std::string> wrong;
        for (SkinBase* member : members) {
            // Theme 1 selects the first look; another number is compared with the second.
            if (!Shows(*member, theme == 1)) {
                wrong.push_back(member->GetGameObject().Name());
            }
        }
        return wrong;
    }
    // Tries the known skin types in turn and compares the live component with the value that type
    // stores for the theme.
    static bool Shows(SkinBase& member, bool first) {
        engine::GameObject& object = member.GetGameObject();
        if (auto* image = dynamic_cast<SkinImage*>(&member)) {
            return object.GetComponent<engine::Image>()->Sprite() ==
                   (first ? image->Sprite1 : image->Sprite2);
        }
        if (auto* button = dynamic_cast<SkinButton*>(&member)) {
            const bool enabled = object.GetComponent<engine::Button>()->Interactable();
            // A button holds four sprites, and its current interactable state picks the pair: a
            // disabled one in theme 2 must show SpriteNo2.
            const SkinImage::SpritePtr& expected = first ? (enabled ? button->Sprite1 : button->SpriteNo1)
                                                         : (enabled ? button->Sprite2 : button->SpriteNo2);
            return object.GetComponent<engine::Image>()->Sprite() == expected;
        }
        if (auto* text = dynamic_cast<SkinText*>(&member)) {
            return object.GetComponent<engine::Label>()->GetColor() ==
                   (first ? text->FontColor1 : text->FontColor2);
        }
        if (auto* place = dynamic_cast<SkinTextColorPos*>(&member)) {
            return object.GetComponent<engine::Label>()->GetColor() ==
                   (first ? place->FontColor1 : place->FontColor2);
        }
        // A skin type without a branch above counts as wrong, so a new one fails the test until it
        // is handled here.
        return false;
    }
    // How many skinned elements each view carries.
    static std::map<std::string, int> MembersByView() {
        std::map<std::string, int> counts;
        for (engine::GameObject* view : Views().Children()) {
            std::vector<SkinBase*> members;
            SkinManager::GetSelfComponent(*view, members);
            counts[view->Name()] += static_cast<int>(members.size());
        }
        return counts;
    }
};

} // namespace

TEST_F(SkinThemeSceneTest, ASwitchReachesEverySkinnedElementOfTheViewsAndSwitchingBackRestoresThem) {
    Boot();
    ResArchiveManager::Instance()->InstantiateTemplate("EquipmentGetView", &Views());
    Open();
    RunFrames(2);
    std::map<std::string, int> counts = MembersByView();
    for (const char* view : {"PlayView", "EquipmentView", "WeaponLevelUpView", "EquipmentGetView"}) {
        // A view that is absent reads as 0 from the map, so it fails here as well.
        EXPECT_GT(counts[view], 0) << view << " has no skinned element";
    }
    EXPECT_TRUE(NotShowing(2).empty()) << "a run starts in theme 2";

    SkinManager& skins = *SkinManager::Instance();
    skins.ChangeSkin();
    // Comparing with an empty list, rather than asking for emptiness, prints the names that
    // differ.
    EXPECT_EQ(NotShowing(1), std::vector<std::string>{});
    EXPECT_TRUE(skins.BgObj1->ActiveSelf());
    EXPECT_FALSE(skins.BgObj2->ActiveSelf());

    skins.ChangeSkin();
    EXPECT_EQ(NotShowing(2), std::vector<std::string>{});
    EXPECT_FALSE(skins.BgObj1->ActiveSelf());
}
