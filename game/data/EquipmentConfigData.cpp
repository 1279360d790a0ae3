/*
 * Fills the effect text with the chance for a level, held within 1 to 5, so level 9 shows the
 * fifth chance.
 */
#include "game/data/EquipmentConfigData.h"

#include <algorithm>

std::string WeaponConfigData::GetEffectDesc(int level) const {
    int index = std::clamp(level, 1, EffectLevels) - 1;
    std::string text = Effect;
    const std::string placeholder = "{0}";
    std::string chance = std::to_string(EffectPro[static_cast<std::size_t>(index)]) + "%";
    for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at)) {
        text.replace(at, placeholder.size(), chance);
        // Steps past the inserted text so that the search goes on behind it.
        at += chance.size();
    }
    return text;
}
