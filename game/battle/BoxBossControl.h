#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

// The box a dead boss drops. It pops in where the boss fell and opens once, to a tap (pressed and released
// over it, not over the interface) or to a thrown weapon: the pieces are granted, the reward box shows
// them, the box goes.
class BoxBossControl : public engine::Component {
public:
    static constexpr double AppearSeconds = 0.4;
    static constexpr float DropHeight = 100;
    // Kept this far inside the right edge and below the top edge of the screen.
    static constexpr float RightMargin = 100;
    static constexpr float TopMargin = 50;
    static constexpr int FirstBossLevel = 2;
    static constexpr int FirstBossWeaponId = 15;
    static constexpr std::array<int, 4> BetterWeaponIds{7, 8, 10, 12};
    static constexpr int MaxPieces = 3;

    // From the template: the two looks.
    engine::Ref<engine::GameObject> NormalObj;
    engine::Ref<engine::GameObject> BetterObj;

    void Show(engine::Vec3 pos, bool isBetter);
    void Hide();

    // Can be opened: it has finished popping in and was not opened yet.
    bool IsCanOpen() const { return _isCanOpen; }
    // 1 up to level 49, 2 from 50, 3 from 150.
    static int PieceCount(int level);

    void Update() override;
    void OnTriggerEnter(engine::Collider2D& other) override;

private:
    bool IsPointerOverBox() const;
    void Open();
    std::vector<int> GrantReward() const;
    static void RecordReward(const std::vector<int>& idList);

    bool _isCanOpen = false;
    bool _isBetter = false;
    // A press began on the box; a release over it then opens it.
    bool _isPressed = false;
};
