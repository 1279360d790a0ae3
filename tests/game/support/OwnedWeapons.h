#pragma once

#include <string>

#include <fmt/format.h>

// The saved weapon list with every weapon owned at level 1 and without spare pieces, so that each piece
// granted adds one to its count.
inline std::string EveryWeaponOwned() {
    std::string owned;
    for (int id = 1; id <= 15; ++id) {
        owned += fmt::format("{}{{\"Id\":{},\"Level\":1,\"Count\":0}}", id > 1 ? "," : "", id);
    }
    return "{\"DataList\":[" + owned + "]}";
}
