/*
 * Writes the four values of a reward-view request to the log, showing nothing on screen.
 */
#include "game/boot/GameRewardViewOpener.h"

#include "engine/core/Log.h"

void GameRewardViewOpener::ShowEquipmentGetView(int type, int id, int type2, int id2) {
    engine::Log::Info("EquipmentGetView.Show({}, {}, {}, {}): the view is not built yet", type, id, type2,
                      id2);
}
